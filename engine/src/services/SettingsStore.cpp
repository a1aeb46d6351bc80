// The settings store: one SQLite table of (key, integer value). Every set is its own
// transaction in WAL mode with full synchronisation (or part of the open batch's), so a value
// written survives a crash. Only bound parameters reach SQL.
#include "engine/Base.h"
#include "engine/Settings.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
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

// What a value column holds. The column's integer affinity has already turned "5" and 5.0 into
// 5; whatever is left as text, a fraction, a huge number or bytes is not a value this store wrote.
SettingsStore::Stored storedColumn(sqlite3_stmt* stmt, int column) {
    SettingsStore::Stored stored;
    const int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_INTEGER) {
        stored.kind = SettingsStore::Stored::Kind::INTEGER;
        stored.integer = sqlite3_column_int64(stmt, column);
        return stored;
    }
    stored.kind = SettingsStore::Stored::Kind::OTHER;
    const unsigned char* text = sqlite3_column_text(stmt, column);
    std::string shown = text ? reinterpret_cast<const char*>(text) : "";
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    stored.text = type == SQLITE_TEXT || type == SQLITE_BLOB ? "'" + shown + "'"
                  : type == SQLITE_NULL                      ? "NULL"
                                                             : shown;
    return stored;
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
        stored = storedColumn(stmt, 0);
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
            if (batchOpen_)
                memory_->batch[key] = value;
            else
                memory_->values.erase(key);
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

std::vector<std::pair<std::string, SettingsStore::Stored>>
SettingsStore::lookupPrefix(const std::string& prefix) {
    std::map<std::string, Stored> found;
    if (db_) {
        sqlite3_stmt* stmt = nullptr;
        // substr rather than LIKE: a prefix holding % or _ means itself.
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings WHERE substr(key, 1, ?2) = ?1", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, prefix.c_str(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, static_cast<int>(prefix.size()));
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(stmt, 0);
                if (key) found[reinterpret_cast<const char*>(key)] = storedColumn(stmt, 1);
            }
            if (rc != SQLITE_DONE)
                log("Settings: cannot list the keys %s...: %s", prefix.c_str(), sqlite3_errmsg(db_));
        } else {
            log("Settings: cannot list the keys %s...: %s", prefix.c_str(), sqlite3_errmsg(db_));
        }
        sqlite3_finalize(stmt);
    }
    if (memory_) {
        for (const auto& [key, value] : memory_->values) {
            if (key.compare(0, prefix.size(), prefix) != 0) continue;
            Stored stored;
            stored.kind = Stored::Kind::INTEGER;
            stored.integer = value;
            found[key] = stored;
        }
    }
    return {found.begin(), found.end()};
}

bool SettingsStore::remove(const std::string& key) {
    if (memory_) {
        memory_->values.erase(key);
        memory_->batch.erase(key);
    }
    if (!db_ || (batchDepth_ > 0 && !batchOpen_)) return db_ == nullptr;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return true;
    log("Settings: cannot remove %s: %s", key.c_str(), sqlite3_errmsg(db_));
    if (batchOpen_) batchFailed_ = true;
    return false;
}

bool SettingsStore::readWholeFile(const std::string& path, std::vector<std::pair<std::string, Stored>>* rows,
                                  std::string* error) {
    rows->clear();
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) {
        *error = why;
        sqlite3_close(db);
        rows->clear();
        return false;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fail("it is not a file");
    // Opened for writing only so that SQLite can read a WAL-mode file; nothing here writes.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(std::string("it is not a database: ") + sqlite3_errmsg(db));
    std::string verdict;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (verdict.empty() && text) verdict = reinterpret_cast<const char*>(text);
    }
    const std::string stepError = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail("it is not a whole database: " + stepError);
    if (verdict != "ok") return fail("the integrity check failed (" + verdict + ")");

    // Exactly the table this store makes: key TEXT, value INTEGER.
    std::vector<std::string> columns;
    rc = sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info('settings')", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        const unsigned char* type = sqlite3_column_text(stmt, 1);
        columns.push_back(std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                          (type ? reinterpret_cast<const char*>(type) : ""));
    }
    sqlite3_finalize(stmt);
    if (columns.empty()) return fail("it holds no settings table");
    if (columns != std::vector<std::string>{"key TEXT", "value INTEGER"})
        return fail("its settings table does not have the columns key TEXT and value INTEGER");

    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            sqlite3_finalize(stmt);
            return fail("a key is not text");
        }
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        rows->emplace_back(reinterpret_cast<const char*>(key), storedColumn(stmt, 1));
    }
    const std::string readError = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail("cannot read its values (" + readError + ")");
    sqlite3_close(db);
    return true;
}

bool SettingsStore::backupFile(const std::string& sourcePath, const std::string& destPath,
                               std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec)) {
        *error = "there is no store at " + sourcePath;
        return false;
    }
    sqlite3* source = nullptr;
    sqlite3* dest = nullptr;
    std::string temp = destPath + ".tmp-XXXXXX";
    auto fail = [&](const std::string& why) {
        *error = why;
        sqlite3_close(dest);
        sqlite3_close(source);
        ::unlink(temp.c_str());
        return false;
    };
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = "cannot create a file beside " + destPath + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    int rc = sqlite3_open_v2(sourcePath.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return fail("cannot open the store: " + std::string(sqlite3_errstr(rc)));
    sqlite3_busy_timeout(source, 2000);
    rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return fail("cannot open the copy: " + std::string(sqlite3_errstr(rc)));
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
    if (!backup) return fail(std::string("cannot start the backup: ") + sqlite3_errmsg(dest));
    // All pages in one step: a writer in another program cannot change the source half way.
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
        sqlite3_sleep(20);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return fail(std::string("the backup failed: ") + sqlite3_errstr(rc));
    // The copy stands alone: one file, no WAL beside it.
    exec(dest, "PRAGMA journal_mode=DELETE", nullptr);
    sqlite3_close(dest);
    dest = nullptr;
    sqlite3_close(source);
    source = nullptr;
    fd = ::open(temp.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) return fail("cannot sync the copy: " + std::string(std::strerror(errno)));
    if (std::rename(temp.c_str(), destPath.c_str()) != 0)
        return fail("cannot put the copy at " + destPath + ": " + std::strerror(errno));
    const std::string dir =
        fs::path(destPath).parent_path().empty() ? "." : fs::path(destPath).parent_path().string();
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
    return true;
}

namespace {

// Folds the WAL into the file and leaves it in rollback-journal mode: one file, nothing beside it.
bool makeStandalone(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", error);
    if (rc == SQLITE_OK) rc = exec(db, "PRAGMA journal_mode=DELETE", error);
    if (rc != SQLITE_OK && error->empty()) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

} // namespace

bool SettingsStore::replaceFile(const std::string& storePath, const std::string& checkedFile,
                                const std::string& keepAs, std::string* error) {
    std::error_code ec;
    if (!makeStandalone(checkedFile, error)) {
        *error = "cannot prepare the new store: " + *error;
        return false;
    }
    if (fs::exists(storePath, ec)) {
        if (!makeStandalone(storePath, error)) {
            *error = "cannot fold the store's journal into it: " + *error;
            return false;
        }
        if (!backupFile(storePath, keepAs, error)) {
            *error = "cannot keep the old store: " + *error;
            return false;
        }
    }
    for (const char* suffix : {"-wal", "-shm"})
        fs::remove(storePath + suffix, ec);
    if (std::rename(checkedFile.c_str(), storePath.c_str()) != 0) {
        *error = "cannot put the new store in place: " + std::string(std::strerror(errno));
        return false;
    }
    const std::string dir = fs::path(storePath).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
    return true;
}

} // namespace engine
