// SPDX-License-Identifier: MIT
// Resource lookup by bare name and the writable directory.
#include "engine/Base.h"
#include "engine/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils* files = [] {
        auto* f = new FileUtils();
        // The resource root can be given to any program through the environment.
        const char* root = std::getenv("SALON_RESOURCES");
        f->setResourceRoot(root && *root ? root : "Resources");
        return f;
    }();
    return *files;
}

namespace {
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// True when path lies inside dir (both made absolute and normalised, without touching links).
bool isInside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec).lexically_normal();
    const fs::path d = fs::absolute(dir, ec).lexically_normal();
    if (ec || d.empty()) return false;
    auto pi = p.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++pi) {
        if (di->empty()) continue; // the trailing separator of a directory
        if (pi == p.end() || *pi != *di) return false;
    }
    return true;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
} // namespace

void FileUtils::setResourceRoot(const std::string& dir) {
    root_ = withSeparator(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& p : paths)
        addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
    if (!path.empty()) searchPaths_.push_back(path); // kept as given; joined with a separator
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    const fs::path asGiven(name);
    std::vector<fs::path> dirs; // the resource directories, in search order
    for (const std::string& sp : searchPaths_)
        dirs.push_back(fs::path(sp).is_absolute() ? fs::path(sp) : fs::path(root_) / sp);
    dirs.push_back(fs::path(root_));

    if (asGiven.is_absolute()) {
        // A full path is accepted only inside the resource directories or the writable one
        // (pictures the game saved there).
        bool allowed = !writable_.empty() && isInside(asGiven, writable_);
        for (const fs::path& d : dirs)
            allowed = allowed || isInside(asGiven, d);
        if (!allowed) {
            log("FileUtils: refused \"%s\": outside the resource and writable directories", name.c_str());
            return "";
        }
        return isRegularFile(asGiven) ? asGiven.lexically_normal().string() : "";
    }
    for (const fs::path& part : asGiven) {
        if (part == "..") {
            log("FileUtils: refused \"%s\": it would leave the resource directories", name.c_str());
            return "";
        }
    }
    for (const fs::path& d : dirs) {
        const fs::path candidate = d / asGiven;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !path.empty() && isRegularFile(path);
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool FileUtils::setWritablePath(const std::string& dir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        log("FileUtils: cannot use \"%s\" as the writable directory: %s", dir.c_str(), why.c_str());
        return false;
    };
    if (dir.empty()) return fail("no directory given");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return fail(ec ? ec.message() : "not a directory");
    if (access(dir.c_str(), W_OK) != 0) return fail("not writable");
    writable_ = withSeparator(dir);
    return true;
}

} // namespace engine
