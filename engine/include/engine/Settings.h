// Settings module: bool and int by key, kept in one SQLite database in the writable directory.
// Every set is one durable transaction. A store that cannot be opened or is corrupt is moved
// aside (renamed with a timestamp, never deleted), logged, and a fresh one started.
#pragma once

#include <string>

struct sqlite3;

namespace engine {

class SettingsStore {
public:
    static SettingsStore& instance();
    static constexpr const char* kFileName = "settings.sqlite";

    // Opens (or re-opens) the store at dir/settings.sqlite. False only when not even a fresh
    // store can be made (the store then keeps values in memory for this run and logs it).
    bool open(const std::string& writableDir);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& getPath() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue);
    int getInt(const std::string& key, int defaultValue);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key);

private:
    SettingsStore() = default;
    sqlite3* db_ = nullptr;
    std::string path_;
    struct Memory;
    Memory* memory_ = nullptr; // values no file holds: no store could be opened, or a write failed
};

} // namespace engine
