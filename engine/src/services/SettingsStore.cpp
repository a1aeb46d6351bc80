// The settings store: one SQLite table of (key, integer value). Every set is its own
// transaction in WAL mode with full synchronisation (or part of the open batch's), so a value
// written survives a crash. Only bound parameters reach SQL.
#include "engine/Base.h"
#include "engine/Settings.h"

#include <cstdint>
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
    std::map<std::string, int> batch;  // values written inside the open batch, not yet committed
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
    if (batchOpen_) finishBatch(); // a store closed inside a step keeps what the step wrote
    batchDepth_ = 0;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SettingsStore::Stored SettingsStore::lookup(const std::string& key) {
    Stored stored;
    if (memory_) {
        auto it = memory_->values.find(key);
        if (it != memory_->values.end()) {
            stored.kind = Stored::Kind::INTEGER;
            stored.integer = it->second;
            return stored;
        }
    }
    if (!db_) return stored;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        log("Settings: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
        return stored;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The column's integer affinity has already turned "5" and 5.0 into 5; whatever is left
        // as text, a fraction, a huge number or bytes is not a value this store wrote.
        const int type = sqlite3_column_type(stmt, 0);
        if (type == SQLITE_INTEGER) {
            stored.kind = Stored::Kind::INTEGER;
            stored.integer = sqlite3_column_int64(stmt, 0);
        } else {
            stored.kind = Stored::Kind::OTHER;
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            std::string shown = text ? reinterpret_cast<const char*>(text) : "";
            if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
            stored.text = type == SQLITE_TEXT || type == SQLITE_BLOB ? "'" + shown + "'"
                          : type == SQLITE_NULL                      ? "NULL"
                                                                     : shown;
        }
    } else if (rc != SQLITE_DONE) {
        log("Settings: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_finalize(stmt);
    return stored;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    const Stored stored = lookup(key);
    if (stored.kind == Stored::Kind::ABSENT) return defaultValue;
    if (stored.kind == Stored::Kind::INTEGER && stored.integer >= INT32_MIN && stored.integer <= INT32_MAX)
        return static_cast<int>(stored.integer);
    const std::string shown =
        stored.kind == Stored::Kind::INTEGER ? std::to_string(stored.integer) : stored.text;
    log("Settings: %s holds %s, which is not an int; reading %d", key.c_str(), shown.c_str(), defaultValue);
    return defaultValue;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

bool SettingsStore::hasKey(const std::string& key) {
    return lookup(key).kind != Stored::Kind::ABSENT;
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!memory_) memory_ = new Memory();
    if (batchDepth_ > 0 && !batchOpen_) {
        // The batch could not begin a transaction: its values stay together, in memory.
        memory_->values[key] = value;
        return;
    }
    if (db_) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                                    &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, value);
            rc = sqlite3_step(stmt); // in autocommit: one durable transaction; in a batch: part of it
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_DONE) {
            if (batchOpen_) {
                memory_->batch[key] = value;
            } else {
                memory_->values.erase(key);
                committed();
            }
            return;
        }
        log("Settings: cannot write %s: %s; the value is kept in memory for this run", key.c_str(),
            sqlite3_errmsg(db_));
        if (batchOpen_) {
            // One value of the step is lost to the file: the whole step stays out of it.
            memory_->batch[key] = value;
            batchFailed_ = true;
            return;
        }
    }
    memory_->values[key] = value;
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    store_.beginBatch();
}

SettingsStore::Batch::~Batch() {
    store_.endBatch();
}

void SettingsStore::beginBatch() {
    if (batchDepth_++ > 0) return;
    if (!memory_) memory_ = new Memory();
    memory_->batch.clear();
    if (!db_) return; // in memory anyway: nothing to group
    std::string error;
    // IMMEDIATE takes the write lock now, so no statement inside the batch waits for it.
    if (exec(db_, "BEGIN IMMEDIATE", &error) == SQLITE_OK) {
        batchOpen_ = true;
        return;
    }
    log("Settings: cannot begin a transaction: %s; the values of this step are kept in memory for this run",
        error.c_str());
}

void SettingsStore::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    finishBatch();
}

void SettingsStore::finishBatch() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    std::string error = "a value of the batch could not be written";
    if (!batchFailed_ && exec(db_, "COMMIT", &error) == SQLITE_OK) {
        for (const auto& [key, value] : memory_->batch)
            memory_->values.erase(key);
        memory_->batch.clear();
        committed();
        return;
    }
    exec(db_, "ROLLBACK", nullptr);
    log("Settings: cannot commit %zu values: %s; they are kept in memory for this run", memory_->batch.size(),
        error.c_str());
    for (const auto& [key, value] : memory_->batch)
        memory_->values[key] = value;
    memory_->batch.clear();
    batchFailed_ = false;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    setInt(key, value ? 1 : 0);
}

} // namespace engine
