// SPDX-License-Identifier: MIT
#include "engine/Base.h"
#include "engine/Textures.h"
#include "textures/PngCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

constexpr const char* kTempMark = ".tmp-";
constexpr size_t kTempSuffixLength = 6; // mkstemp's XXXXXX

// The rename is only durable once the directory entry is on the disk too.
bool syncDirectoryOf(const std::string& path, std::string* why) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) parent = ".";
    int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *why = "cannot open the directory to sync it: " + std::string(std::strerror(errno));
        return false;
    }
    bool ok = fsync(fd) == 0;
    if (!ok) *why = "directory sync failed: " + std::string(std::strerror(errno));
    ::close(fd);
    return ok;
}

// "screenshot0.png.tmp-Ab12Cd": a picture's temporary file as savePng names it.
bool isTemporaryPictureName(const std::string& name) {
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || name.size() != mark + std::strlen(kTempMark) + kTempSuffixLength)
        return false;
    if (mark < 4 || name.compare(mark - 4, 4, ".png") != 0) return false;
    for (size_t i = mark + std::strlen(kTempMark); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// The size a PNG's header claims, read before any decoder sees the file (and the file put back at
// its start). False when the first bytes are not a PNG's: the decoder then says what is wrong.
bool claimedSize(FILE* file, uint32_t* width, uint32_t* height) {
    unsigned char head[24];
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    *width = be32(16);
    *height = be32(20);
    return true;
}

} // namespace

std::optional<Image> Image::loadPng(const std::string& path, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        setError(error, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    if (uint32_t w = 0, h = 0;
        claimedSize(file, &w, &h) && (w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide))) {
        std::fclose(file);
        setError(error, "the picture claims " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels; at most " + std::to_string(kMaxSide) + " on a side are loaded");
        return std::nullopt;
    }
    Image image;
    std::string why;
    const bool ok = pngCodec::decode(file, &image, &why);
    std::fclose(file);
    if (!ok) {
        setError(error, why);
        return std::nullopt;
    }
    return image;
}

bool Image::savePng(const std::string& path, std::string* error) const {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        setError(error, "the picture is empty or its pixels do not match its size");
        return false;
    }
    // Written beside the destination and renamed over it, so a reader sees either the old
    // file or the whole new one, never half a picture.
    std::string temp = path + kTempMark + std::string(kTempSuffixLength, 'X');
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        setError(error, "cannot create " + std::string(name.data()) + ": " + std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; a saved picture gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        setError(error, std::string("cannot open the temporary file: ") + std::strerror(errno));
        ::close(fd);
        ::unlink(name.data());
        return false;
    }
    std::string why;
    bool ok = pngCodec::encode(*this, file, &why);
    if (ok && std::fflush(file) != 0) {
        ok = false;
        why = std::string("write failed: ") + std::strerror(errno);
    }
    if (ok && fsync(fileno(file)) != 0) {
        ok = false;
        why = std::string("sync failed: ") + std::strerror(errno);
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        why = std::string("close failed: ") + std::strerror(errno);
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        why = "cannot rename onto " + path + ": " + std::strerror(errno);
    }
    if (!ok) {
        ::unlink(name.data());
        setError(error, why);
        return false;
    }
    // The picture is in place for every reader; a failed directory sync only means it might not
    // survive a power cut, so it is reported and the save still counts.
    if (!syncDirectoryOf(path, &why)) setError(error, why);
    return true;
}

int Image::removeStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryPictureName(name) || !it->is_regular_file(ec)) continue;
        if (std::filesystem::remove(it->path(), ec))
            ++removed;
        else
            log("Image: cannot remove the stale temporary picture %s: %s", it->path().c_str(),
                ec.message().c_str());
    }
    if (removed > 0) log("Image: removed %d stale temporary pictures from %s", removed, dir.c_str());
    return removed;
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine
