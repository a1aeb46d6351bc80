#include "engine/Textures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

} // namespace

std::optional<Image> Image::loadPng(const std::string& path, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        setError(error, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // The simplified reader turns every colour type and depth into 8-bit straight RGBA and
    // reports truncated or corrupt data as an error rather than aborting.
    if (!png_image_begin_read_from_stdio(&png, file)) {
        setError(error, std::string("not a readable PNG: ") + png.message);
        std::fclose(file);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        setError(error, "unsupported picture size " + std::to_string(png.width) + " x " +
                            std::to_string(png.height));
        png_image_free(&png);
        std::fclose(file);
        return std::nullopt;
    }
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        setError(error, std::string("corrupt or truncated PNG: ") + png.message);
        png_image_free(&png);
        std::fclose(file);
        return std::nullopt;
    }
    std::fclose(file);
    return image;
}

bool Image::savePng(const std::string& path, std::string* error) const {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        setError(error, "the picture is empty or its pixels do not match its size");
        return false;
    }
    // Written beside the destination and renamed over it, so a reader sees either the old
    // file or the whole new one, never half a picture.
    std::string temp = path + ".tmp-XXXXXX";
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
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_stdio(&png, file, 0, rgba.data(), 0, nullptr) != 0;
    std::string why = ok ? "" : std::string("PNG encoding failed: ") + png.message;
    png_image_free(&png);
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
    }
    return ok;
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine
