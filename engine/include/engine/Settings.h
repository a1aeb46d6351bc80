// Settings module: bool and int by key, kept in one SQLite database in the writable directory.
// Every set is one durable transaction, or part of one when a Batch is open. A store that cannot
// be opened or is corrupt is moved aside (renamed with a timestamp, never deleted), logged, and a
// fresh one started.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

    // A stored value that is not an int (text, a fraction, a number past the int range) reads as
    // the default, with a log line naming the key: nothing is ever truncated into an int.
    bool getBool(const std::string& key, bool defaultValue);
    int getInt(const std::string& key, int defaultValue);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key);

    // What a key holds, exactly as stored, for callers that check values themselves.
    struct Stored {
        enum class Kind { ABSENT, INTEGER, OTHER };
        Kind kind = Kind::ABSENT;
        int64_t integer = 0; // INTEGER: the whole 64-bit value
        std::string text;    // OTHER: the value as text (quoted when it was text), for log lines
    };
    Stored lookup(const std::string& key);

    // Every key that begins with prefix, with what it holds (read as lookup reads it), in key
    // order; values kept in memory for this run are included.
    std::vector<std::pair<std::string, Stored>> lookupPrefix(const std::string& prefix);
    // Removes a key (its own durable transaction, or part of the open batch). False, logged,
    // when the file could not be changed.
    bool remove(const std::string& key);

    // A settings file that is not the open store (a backup about to be imported), proved sound
    // before anything uses it: SQLite's integrity check, the settings table with exactly the
    // columns this store writes, and every row read as lookup reads it. False, with the reason,
    // otherwise. The file may be changed by SQLite while it is read (a journal rolled back), so
    // callers check a copy of their own.
    static bool readWholeFile(const std::string& path, std::vector<std::pair<std::string, Stored>>* rows,
                              std::string* error);
    // Copies the store file at sourcePath to destPath with SQLite's online backup, so the copy
    // is consistent even while another program writes the source. destPath is written beside
    // itself and renamed into place (synced): it is either the old file or the whole copy.
    static bool backupFile(const std::string& sourcePath, const std::string& destPath, std::string* error);
    // Puts a file that readWholeFile accepted in place of the store at storePath, for a caller
    // that holds the data directory so no program has the store open. The old store is first
    // made whole in its own file (its WAL folded in) and copied to keepAs; then the new file is
    // renamed over it, so the store is the old one or the new one at every moment.
    static bool replaceFile(const std::string& storePath, const std::string& checkedFile,
                            const std::string& keepAs, std::string* error);

    // The sets made while a Batch lives are one durable transaction: after a crash or a failed
    // write the store holds all of them or none. Batches nest; the outermost one commits. When
    // the commit fails, the batch's values are kept in memory for this run, like a failed set.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

private:
    SettingsStore() = default;
    void beginBatch();
    void endBatch();
    void finishBatch();
    int batchDepth_ = 0;
    bool batchOpen_ = false;   // the outermost batch began a transaction in the file
    bool batchFailed_ = false; // a set inside it failed: it rolls back as a whole
    sqlite3* db_ = nullptr;
    std::string path_;
    struct Memory;
    Memory* memory_ = nullptr; // values no file holds yet (no store, a failed write, an open batch)
};

} // namespace engine
