// SPDX-License-Identifier: MIT
// Files module: the resource root and search paths (pictures and fonts are found by bare name)
// and the writable directory (settings store and saved pictures).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return root_; }
    // Relative paths are below the resource root; tried in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Full path of the first match on the search paths, then the root; "" when there is none.
    // Names are bare file names or paths below those directories: a name with a ".." part is
    // refused (logged), and so is a full path unless it lies inside the resource directories or
    // the writable directory (where the game's saved pictures are).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    std::optional<std::vector<uint8_t>> readFile(const std::string& path) const;

    // Created if missing. Always ends with a separator.
    bool setWritablePath(const std::string& dir, std::string* error = nullptr);
    const std::string& getWritablePath() const { return writable_; }

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

} // namespace engine
