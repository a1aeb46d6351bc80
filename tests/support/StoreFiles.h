// SPDX-License-Identifier: MIT
// Scratch files for the tests of the file layer and the settings store: a fresh directory per
// test, whole files written and read back, the damaged stores set aside, and what another
// program reading the store file sees. Header-only: the engine and the game tests both use it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace salontest {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the TempDir goes. Its path is empty when none could be made.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

// Writes the bytes as the whole file, making its directories first.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The whole file, or nothing when it cannot be read.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The store files in dir that were set aside as damaged ("<name>.corrupt-<time>").
inline std::vector<std::string> asideFiles(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// What another program reading the store file at path sees of a key: its value, or -1 when it
// is absent (or the file cannot be read).
inline int readFromOutside(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

} // namespace salontest
