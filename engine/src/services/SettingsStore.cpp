// The settings store: one SQLite table of (key, integer value). Every set is its own
// transaction in WAL mode with full synchronisation, so a value written survives a crash. Only
// bound parameters reach SQL.
#include "engine/Base.h"
#include "engine/Settings.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

struct SettingsStore::Memory {
    std::map<std::string, int> values; // values no file holds (no store, or a failed write)
};

SettingsStore& SettingsStore::instance() {
    static SettingsStore* store = new SettingsStore(); // outlives everything that writes to it
    return *store;
}

namespace {

int exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Opens the file and proves it is a sound settings database. Null, with the reason, otherwise;
// *busy tells a store that another program holds locked (sound, perhaps) from a broken one.
sqlite3* openChecked(const std::string& path, std::string* error, bool* busy) {
    *busy = false;
    sqlite3* db = nullptr;
    auto fail = [&](int rc) -> sqlite3* {
        *busy = isBusy(rc);
        if (error->empty()) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    };
    error->clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, 2000);
    if ((rc = exec(db, "PRAGMA journal_mode=WAL", error)) != SQLITE_OK) return fail(rc);
    if ((rc = exec(db, "PRAGMA synchronous=FULL", error)) != SQLITE_OK) return fail(rc);
    // quick_check reads every page: a truncated or damaged file fails here, not on a later read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    if (verdict != "ok") *error = text ? verdict : sqlite3_errmsg(db);
    sqlite3_finalize(check);
    if (verdict != "ok") return fail(rc == SQLITE_ROW ? SQLITE_CORRUPT : rc);
    rc = exec(db,
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
              error);
    if (rc != SQLITE_OK) return fail(rc);
    // The table must have the shape we write (a foreign file may hold a table of that name).
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings LIMIT 1", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return fail(rc);
    return db;
}

std::string timestamp() {
    const int64_t us = engine::clock().timeOfDayMicros();
    const std::time_t seconds = static_cast<std::time_t>(us / 1000000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Renames the store and its WAL companions aside; never deletes anything.
bool moveAside(const std::string& path, std::string* movedTo) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    std::string target = path + ".corrupt-" + timestamp();
    for (int n = 1; fs::exists(target, ec); ++n)
        target = path + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    *movedTo = target;
    return true;
}

} // namespace

bool SettingsStore::open(const std::string& writableDir) {
    close();
    if (!memory_) memory_ = new Memory();
    memory_->values.clear();
    std::string dir = writableDir.empty() ? std::string(".") : writableDir;
    if (dir.back() != '/') dir += '/';
    path_ = dir + kFileName;

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec) || access(dir.c_str(), W_OK) != 0) {
        log("Settings: the directory %s cannot be written; settings are kept in memory for this run",
            dir.c_str());
        return false;
    }
    std::string error;
    bool busy = false;
    db_ = openChecked(path_, &error, &busy);
    if (db_) return true;
    if (busy) {
        // Locked by another program: the store may be sound, so it is left where it is.
        log("Settings: the store %s is locked by another program (%s); settings are kept in memory for this "
            "run",
            path_.c_str(), error.c_str());
        return false;
    }

    std::string movedTo;
    if (!moveAside(path_, &movedTo)) {
        log("Settings: the store %s is unusable (%s) and cannot be moved aside; settings are kept in memory",
            path_.c_str(), error.c_str());
        return false;
    }
    log("Settings: the store %s was unusable (%s); it was moved to %s and a new store started", path_.c_str(),
        error.c_str(), movedTo.c_str());
    db_ = openChecked(path_, &error, &busy);
    if (db_) return true;
    log("Settings: a new store could not be made at %s (%s); settings are kept in memory for this run",
        path_.c_str(), error.c_str());
    return false;
}

void SettingsStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

namespace {
// The stored value, or nothing. Errors are logged and read as "not stored".
std::optional<int> readValue(sqlite3* db, const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        log("Settings: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db));
        return std::nullopt;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<int> value;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    else if (rc != SQLITE_DONE)
        log("Settings: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return value;
}
} // namespace

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    if (memory_) {
        auto it = memory_->values.find(key);
        if (it != memory_->values.end()) return it->second;
    }
    if (!db_) return defaultValue;
    return readValue(db_, key).value_or(defaultValue);
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

bool SettingsStore::hasKey(const std::string& key) {
    if (memory_ && memory_->values.count(key)) return true;
    return db_ && readValue(db_, key).has_value();
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!memory_) memory_ = new Memory();
    if (db_) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                                    &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, value);
            rc = sqlite3_step(stmt); // one statement in autocommit: one durable transaction
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_DONE) {
            memory_->values.erase(key);
            return;
        }
        log("Settings: cannot write %s: %s; the value is kept in memory for this run", key.c_str(),
            sqlite3_errmsg(db_));
    }
    memory_->values[key] = value;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    setInt(key, value ? 1 : 0);
}

} // namespace engine
