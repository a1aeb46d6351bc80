// SPDX-License-Identifier: MIT
// The settings store: one SQLite table of (key, integer value, check). Every commit is one
// transaction in WAL mode with full synchronisation, so a value written survives a crash. All
// values are read into memory when the store opens; from then on the file is only written. Only
// bound parameters reach SQL.
#include "engine/Base.h"
#include "engine/Settings.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace engine {

SettingsStore& SettingsStore::instance() {
    static SettingsStore* store = new SettingsStore(); // outlives everything that writes to it
    return *store;
}

namespace {

// A healthy store waits this long for a lock another reader or writer holds for a moment; while
// writes are failing the store does not wait at all, so that a retry never stalls a frame.
constexpr int kBusyTimeoutMillis = 1000;

int primary(int rc) {
    return rc & 0xff;
}

// Real damage, as opposed to a file that cannot be reached now (I/O, permission, lock, space).
bool isDamage(int rc) {
    return primary(rc) == SQLITE_CORRUPT || primary(rc) == SQLITE_NOTADB;
}

bool isBusy(int rc) {
    return primary(rc) == SQLITE_BUSY || primary(rc) == SQLITE_LOCKED;
}

int exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

// The first column of the first row of sql, as text; *rc says how stepping it ended.
std::string firstText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (*rc == SQLITE_ROW || *rc == SQLITE_DONE) *rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return text;
}

// Each row carries a check of its key and value, so a damaged byte in a value (which no page
// check of SQLite sees) is found when the store is read rather than loaded as a wrong number.
int64_t checkOf(const std::string& key, int64_t value) {
    uint32_t h = 2166136261u; // FNV-1a
    auto mix = [&h](uint8_t byte) { h = (h ^ byte) * 16777619u; };
    for (char c : key)
        mix(static_cast<uint8_t>(c));
    mix(0);
    for (int i = 0; i < 8; ++i)
        mix(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    return h;
}

// One row as the store keeps it in memory. A row that fails its check, or whose value is not an
// integer, is kept as OTHER with a text for the log line of whoever reads it.
SettingsStore::Stored storedOf(sqlite3_stmt* stmt, int valueColumn, int checkColumn, const std::string& key) {
    SettingsStore::Stored stored;
    const int type = sqlite3_column_type(stmt, valueColumn);
    if (type == SQLITE_INTEGER) {
        stored.kind = SettingsStore::Stored::Kind::INTEGER;
        stored.integer = sqlite3_column_int64(stmt, valueColumn);
        // A row without a check was written by another program or an older game: trusted.
        if (sqlite3_column_type(stmt, checkColumn) != SQLITE_NULL &&
            sqlite3_column_int64(stmt, checkColumn) != checkOf(key, stored.integer)) {
            stored.kind = SettingsStore::Stored::Kind::OTHER;
            stored.text = std::to_string(stored.integer) + " (damaged: it fails its check)";
            log("Settings: the stored value of %s (%lld) fails its check: the file was damaged there",
                key.c_str(), static_cast<long long>(stored.integer));
        }
        return stored;
    }
    // The column's integer affinity has already turned "5" and 5.0 into 5; whatever is left as
    // text, a fraction, a huge number or bytes is not a value this store wrote.
    stored.kind = SettingsStore::Stored::Kind::OTHER;
    const unsigned char* text = sqlite3_column_text(stmt, valueColumn);
    std::string shown = text ? reinterpret_cast<const char*>(text) : "";
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    stored.text = type == SQLITE_TEXT || type == SQLITE_BLOB ? "'" + shown + "'"
                  : type == SQLITE_NULL                      ? "NULL"
                                                             : shown;
    return stored;
}

using Rows = std::map<std::string, SettingsStore::Stored>;

// Every row of the table into *rows; the result code of the scan (SQLITE_OK when it read all).
int readRows(sqlite3* db, const char* sql, Rows* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        if (!key) continue;
        const std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(stmt, 0));
        if (!rows->count(name)) (*rows)[name] = storedOf(stmt, 1, 2, name);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every row of a damaged table that can still be read: first in table order (which stops at the
// first damaged page), then each row the key index names, on its own, so that a damaged page
// costs only the rows on it.
void salvageRows(sqlite3* db, Rows* rows) {
    readRows(db, "SELECT key, value, checksum FROM settings NOT INDEXED", rows);
    std::vector<std::pair<std::string, int64_t>> indexed;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, rowid FROM settings INDEXED BY sqlite_autoindex_settings_1", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(stmt, 0);
            if (key) indexed.emplace_back(reinterpret_cast<const char*>(key), sqlite3_column_int64(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value, checksum FROM settings WHERE rowid = ?1", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return;
    for (const auto& [key, rowid] : indexed) {
        if (rows->count(key)) continue;
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, rowid);
        if (sqlite3_step(stmt) != SQLITE_ROW) continue;
        const unsigned char* stored = sqlite3_column_text(stmt, 0);
        // The row must still be the one the index names.
        if (stored && key == reinterpret_cast<const char*>(stored)) (*rows)[key] = storedOf(stmt, 1, 2, key);
    }
    sqlite3_finalize(stmt);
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

bool nonEmptyFile(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

} // namespace

// Opens the file for reading and writing and proves it is a sound settings database. On success
// db_ is open; otherwise it is closed and *rc tells damage (isDamage) from a file that cannot be
// reached now. A damaged file is left open in db_ for the caller's repair.
bool SettingsStore::openFile(std::string* error, int* rc) {
    error->clear();
    auto fail = [&](int code, const std::string& why) {
        *rc = code;
        *error = why.empty() ? (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) : why;
        if (!isDamage(code)) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        return false;
    };
    *rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (*rc != SQLITE_OK) return fail(*rc, "");
    sqlite3_busy_timeout(db_, kBusyTimeoutMillis);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite quietly opens a file it may not write read-only: that is a file we cannot write.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    int code = exec(db_, "PRAGMA journal_mode=WAL", error);
    if (code != SQLITE_OK) return fail(code, *error);
    if ((code = exec(db_, "PRAGMA synchronous=FULL", error)) != SQLITE_OK) return fail(code, *error);
    // integrity_check rather than quick_check: it also proves that the key index agrees with
    // the table, which is where quick_check misses damage that later reads default values.
    const std::string verdict = firstText(db_, "PRAGMA integrity_check", &code);
    if (code != SQLITE_OK) return fail(code, "");
    if (verdict != "ok") return fail(SQLITE_CORRUPT, verdict);
    code = exec(db_,
                "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL,"
                " checksum INTEGER)",
                error);
    if (code != SQLITE_OK) return fail(code, *error);
    // A store made before rows carried a check gains the column; its rows stay unchecked until
    // they are written again.
    sqlite3_stmt* probe = nullptr;
    code = sqlite3_prepare_v2(db_, "SELECT checksum FROM settings LIMIT 1", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (code != SQLITE_OK &&
        (code = exec(db_, "ALTER TABLE settings ADD COLUMN checksum INTEGER", error)) != SQLITE_OK)
        return fail(code, *error);
    // The table must have the shape we write (a foreign file may hold a table of that name): a
    // file that is not ours is set aside like a damaged one.
    code = sqlite3_prepare_v2(db_, "SELECT key, value, checksum FROM settings LIMIT 1", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (code != SQLITE_OK) return fail(SQLITE_NOTADB, "the file holds a settings table of another shape");
    return true;
}

bool SettingsStore::open(const std::string& writableDir) {
    close();
    file_.clear();
    pending_.clear();
    open_.clear();
    mode_ = Mode::MEMORY;
    writeBack_ = false;
    writeFailing_ = false;
    std::string dir = writableDir.empty() ? std::string(".") : writableDir;
    if (dir.back() != '/') dir += '/';
    path_ = dir + kFileName;

    std::error_code ec;
    fs::create_directories(dir, ec);
    const bool existed = fs::exists(path_, ec);
    if (!existed && (!fs::is_directory(dir, ec) || access(dir.c_str(), W_OK) != 0)) {
        log("Settings: the directory %s cannot be written; settings are kept in memory for this run",
            dir.c_str());
        writeBack_ = true; // nothing was there to keep: a store made later may hold this run's values
        return false;
    }

    std::string error;
    int rc = SQLITE_OK;
    if (openFile(&error, &rc)) {
        if ((rc = readRows(db_, "SELECT key, value, checksum FROM settings", &file_)) == SQLITE_OK) {
            mode_ = Mode::FILE;
            writeBack_ = true;
            return true;
        }
        error = sqlite3_errmsg(db_);
        if (!isDamage(rc)) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    if (isDamage(rc)) return salvageAndSetAside(error);

    // The file is there but cannot be opened for writing now: it is kept exactly as it is, and
    // the game runs on what can be read of it.
    if (readOnly(&error)) {
        mode_ = Mode::READ_ONLY;
        writeBack_ = true;
        log("Settings: the store %s cannot be written (%s); its values were read, and what changes is kept "
            "in "
            "memory and written as soon as the store can be written again",
            path_.c_str(), error.c_str());
        return false;
    }
    writeBack_ = !existed;
    if (isBusy(rc))
        log("Settings: the store %s is locked by another program (%s); it is left as it is, and settings are "
            "kept in memory for this run",
            path_.c_str(), error.c_str());
    else if (existed)
        log("Settings: the store %s cannot be read (%s); it is left as it is, the game starts from the "
            "defaults, and settings are kept in memory for this run",
            path_.c_str(), error.c_str());
    else
        log("Settings: a new store could not be made at %s (%s); settings are kept in memory and written as "
            "soon as it can be made",
            path_.c_str(), error.c_str());
    return false;
}

// The values of a file that cannot be opened for writing: through a read-only connection, else
// (when no write-ahead log holds newer values than the file itself) straight from the file.
// Never for a file another program holds locked: what it holds may be half-written.
bool SettingsStore::readOnly(std::string* error) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return false;
    const std::string uri = "file:" + path_;
    std::string why = *error;
    for (const bool immutable : {false, true}) {
        if (immutable && nonEmptyFile(path_ + "-wal")) break;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(immutable ? (uri + "?immutable=1").c_str() : path_.c_str(), &db,
                                 SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kBusyTimeoutMillis);
        Rows rows;
        if (rc == SQLITE_OK) rc = readRows(db, "SELECT key, value, checksum FROM settings", &rows);
        // A store written before rows carried a check.
        if (rc != SQLITE_OK && !isBusy(rc) && !isDamage(rc)) {
            rows.clear();
            rc = readRows(db, "SELECT key, value, NULL FROM settings", &rows);
        }
        if (rc == SQLITE_OK) {
            sqlite3_close(db);
            file_ = std::move(rows);
            return true;
        }
        sqlite3_close(db);
        if (isBusy(rc)) return false;
    }
    *error = why;
    return false;
}

// A damaged file: rebuilding the key index mends what damage to the index alone did; otherwise
// every row that can still be read goes into a new store, and the damaged file is kept aside.
bool SettingsStore::salvageAndSetAside(const std::string& why) {
    std::string error;
    if (db_ && exec(db_, "REINDEX", &error) == SQLITE_OK) {
        int rc = SQLITE_OK;
        const std::string verdict = firstText(db_, "PRAGMA integrity_check", &rc);
        Rows rows;
        if (rc == SQLITE_OK && verdict == "ok" &&
            readRows(db_, "SELECT key, value, checksum FROM settings", &rows) == SQLITE_OK) {
            file_ = std::move(rows);
            mode_ = Mode::FILE;
            writeBack_ = true;
            log("Settings: the store %s was damaged (%s); rebuilding its index mended it and every value was "
                "kept",
                path_.c_str(), why.c_str());
            // The rest of the opening checks, on the mended file.
            sqlite3_close(db_);
            db_ = nullptr;
            int code = SQLITE_OK;
            if (openFile(&error, &code)) return true;
            if (db_) sqlite3_close(db_);
            db_ = nullptr;
            mode_ = Mode::READ_ONLY;
            return false;
        }
    }
    Rows rows;
    if (db_) {
        salvageRows(db_, &rows);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    Values salvaged;
    int unreadable = 0;
    for (const auto& [key, stored] : rows) {
        if (stored.kind == Stored::Kind::INTEGER && stored.integer >= INT32_MIN &&
            stored.integer <= INT32_MAX)
            salvaged[key] = static_cast<int>(stored.integer);
        else
            ++unreadable;
    }
    std::string movedTo;
    if (!moveAside(path_, &movedTo)) {
        // Nothing can be done to the file: the game runs on what could be read from it.
        pending_ = salvaged;
        log("Settings: the store %s is damaged (%s) and cannot be moved aside; %zu values that could be read "
            "are kept in memory for this run",
            path_.c_str(), why.c_str(), salvaged.size());
        return false;
    }
    log("Settings: the store %s was damaged (%s); it was moved to %s and a new store started with the %zu "
        "values that could still be read%s",
        path_.c_str(), why.c_str(), movedTo.c_str(), salvaged.size(),
        unreadable ? " (some damaged values were left behind)" : "");
    int rc = SQLITE_OK;
    writeBack_ = true;
    if (!openFile(&error, &rc)) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        pending_ = salvaged;
        log("Settings: a new store could not be made at %s (%s); settings are kept in memory and written as "
            "soon as it can be made",
            path_.c_str(), error.c_str());
        return false;
    }
    mode_ = Mode::FILE;
    pending_ = salvaged;
    retryPending();
    return true;
}

bool SettingsStore::openForWriting(std::string* error) {
    int rc = SQLITE_OK;
    if (openFile(error, &rc)) {
        mode_ = Mode::FILE;
        return true;
    }
    if (db_) sqlite3_close(db_); // damage found now is dealt with at the next start, not mid-game
    db_ = nullptr;
    return false;
}

void SettingsStore::close() {
    if (transactionDepth_ > 0) {
        // A store closed inside a step keeps what the step wrote.
        for (const auto& [key, value] : open_)
            pending_[key] = value;
        open_.clear();
        transactionDepth_ = 0;
    }
    if (db_ && !pending_.empty()) retryPending();
    if (!pending_.empty())
        log("Settings: %zu values could not be saved to %s and are lost with this run", pending_.size(),
            path_.c_str());
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    mode_ = Mode::MEMORY; // what is set after close stays in memory
    writeBack_ = false;
}

bool SettingsStore::commit(const Values& values) {
    if (values.empty()) return true;
    std::string error;
    if (mode_ != Mode::FILE || !db_) {
        if (!writeBack_) {
            noteWriteFailure("the store file is left as it is for this run");
            return false;
        }
        if (!openForWriting(&error)) {
            noteWriteFailure(error);
            return false;
        }
    }
    sqlite3_busy_timeout(db_, writeFailing_ ? 0 : kBusyTimeoutMillis);
    // IMMEDIATE takes the write lock now, so no statement inside waits for it.
    if (exec(db_, "BEGIN IMMEDIATE", &error) != SQLITE_OK) {
        noteWriteFailure(error);
        return false;
    }
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* erase = nullptr;
    int rc =
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value, checksum) VALUES (?1, ?2, ?3)",
                           -1, &write, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &erase, nullptr);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        sqlite3_stmt* stmt = it->second ? write : erase;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) {
            sqlite3_bind_int(stmt, 2, *it->second);
            sqlite3_bind_int64(stmt, 3, checkOf(it->first, *it->second));
        }
        rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
    sqlite3_finalize(write);
    sqlite3_finalize(erase);
    if (rc == SQLITE_OK && exec(db_, "COMMIT", &error) == SQLITE_OK) {
        for (const auto& [key, value] : values) {
            if (!value) {
                file_.erase(key);
                continue;
            }
            Stored& stored = file_[key];
            stored.kind = Stored::Kind::INTEGER;
            stored.integer = *value;
            stored.text.clear();
        }
        if (writeFailing_)
            log("Settings: the store %s can be written again; %zu values were saved", path_.c_str(),
                values.size());
        writeFailing_ = false;
        if (commitHook_) commitHook_();
        return true;
    }
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", nullptr);
    noteWriteFailure(error);
    return false;
}

void SettingsStore::noteWriteFailure(const std::string& error) {
    if (writeFailing_) return; // logged once for the whole run of failures
    writeFailing_ = true;
    log("Settings: progress cannot be saved to %s (%s); it is kept in memory and written as soon as the "
        "store "
        "can be written again",
        path_.c_str(), error.c_str());
}

bool SettingsStore::retryPending() {
    if (pending_.empty()) {
        std::string error;
        if (mode_ != Mode::FILE && writeBack_ && !path_.empty() && openForWriting(&error))
            writeFailing_ = false;
        return true;
    }
    if (commit(pending_)) pending_.clear();
    return pending_.empty();
}

bool SettingsStore::savesProgress() const {
    return mode_ == Mode::FILE && db_ && !writeFailing_;
}

SettingsStore::Stored SettingsStore::lookup(const std::string& key) {
    for (const Values* values : {&open_, &pending_}) {
        auto it = values->find(key);
        if (it != values->end()) {
            Stored stored;
            if (it->second) {
                stored.kind = Stored::Kind::INTEGER;
                stored.integer = *it->second;
            }
            return stored;
        }
    }
    auto it = file_.find(key);
    return it != file_.end() ? it->second : Stored();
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
    if (transactionDepth_ > 0) {
        open_[key] = value;
        return;
    }
    pending_[key] = value;
    retryPending();
}

void SettingsStore::setBool(const std::string& key, bool value) {
    setInt(key, value ? 1 : 0);
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.transactionDepth_;
}

SettingsStore::Batch::~Batch() {
    if (store_.transactionDepth_ == 0 || --store_.transactionDepth_ > 0) return; // closed, or inner
    for (const auto& [key, value] : store_.open_)
        store_.pending_[key] = value;
    store_.open_.clear();
    store_.retryPending();
}

std::vector<std::pair<std::string, SettingsStore::Stored>>
SettingsStore::lookupPrefix(const std::string& prefix) {
    std::map<std::string, Stored> found;
    auto matches = [&](const std::string& key) { return key.compare(0, prefix.size(), prefix) == 0; };
    for (const auto& [key, stored] : file_)
        if (matches(key)) found[key] = stored;
    for (const Values* values : {&pending_, &open_}) {
        for (const auto& [key, value] : *values) {
            if (!matches(key)) continue;
            if (!value) {
                found.erase(key);
                continue;
            }
            Stored stored;
            stored.kind = Stored::Kind::INTEGER;
            stored.integer = *value;
            found[key] = stored;
        }
    }
    return {found.begin(), found.end()};
}

bool SettingsStore::remove(const std::string& key) {
    if (transactionDepth_ > 0) {
        open_[key] = std::nullopt;
        return true;
    }
    // A removal that cannot reach the file is not kept pending: the caller keeps what the key
    // named (an album picture) and the key stays, so the two agree.
    auto it = pending_.find(key);
    const bool hadPending = it != pending_.end();
    const std::optional<int> before = hadPending ? it->second : std::nullopt;
    pending_[key] = std::nullopt;
    if (retryPending()) {
        file_.erase(key);
        return true;
    }
    if (hadPending)
        pending_[key] = before;
    else
        pending_.erase(key);
    log("Settings: cannot remove %s: the store cannot be written", key.c_str());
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

    // Exactly the table this store makes: key TEXT, value INTEGER and, since rows carry a check,
    // checksum INTEGER.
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
    const bool checked = columns == std::vector<std::string>{"key TEXT", "value INTEGER", "checksum INTEGER"};
    if (!checked && columns != std::vector<std::string>{"key TEXT", "value INTEGER"})
        return fail("its settings table does not have the columns key TEXT and value INTEGER");

    rc = sqlite3_prepare_v2(db,
                            checked ? "SELECT key, value, checksum FROM settings ORDER BY key"
                                    : "SELECT key, value, NULL FROM settings ORDER BY key",
                            -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            sqlite3_finalize(stmt);
            return fail("a key is not text");
        }
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              sqlite3_column_bytes(stmt, 0));
        rows->emplace_back(key, storedOf(stmt, 1, 2, key));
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
