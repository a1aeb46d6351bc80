// SPDX-License-Identifier: MIT
// Settings module: bool and int by key, kept in one SQLite database in the writable directory.
//
// Every set is one durable transaction, or part of one while a Batch is open. A value
// that cannot reach the file (a full disk, a read-only or locked store) is kept in memory as
// pending, and every later commit writes all that is pending with it, so the file always holds
// whole steps: never a part of one. The store never throws away what it could keep: only a file
// SQLite finds damaged (and that rebuilding its index does not mend) is set aside, after every
// row that can still be read was copied into the new store. A store that cannot be opened or read
// for another reason (permissions, a lock, I/O, space) is left exactly as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

class SettingsStore {
public:
    static SettingsStore& instance();
    static constexpr const char* kFileName = "settings.sqlite";

    // Opens (or re-opens) the store at dir/settings.sqlite and reads every value from it. False
    // when the values cannot be written to a file (yet): the store then runs on what it could
    // read, or on the defaults when it could read nothing, logs why, and savesProgress() is false.
    bool open(const std::string& writableDir);
    // Tries once more to write what is pending, then lets the file go.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& getPath() const { return path_; }

    // A stored value that is not an int (text, a fraction, a number past the int range, a value
    // that fails its check) reads as the default, with a log line naming the key: nothing is
    // ever truncated into an int.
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
    // order; values not yet in the file are included.
    std::vector<std::pair<std::string, Stored>> lookupPrefix(const std::string& prefix);
    // Removes a key: its own durable transaction, or part of the open batch. Outside a batch,
    // false (logged, and the key kept) when the file could not be changed.
    bool remove(const std::string& key);

    // A settings file that is not the open store (a backup about to be imported), proved sound
    // before anything uses it: SQLite's integrity check, the settings table with exactly the
    // columns this store writes (or the two of stores made before rows carried a check), and
    // every row read as lookup reads it. False, with the reason, otherwise. The file may be
    // changed by SQLite while it is read (a journal rolled back), so callers check a copy of
    // their own.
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

    // The sets made while a Batch lives are one durable transaction, committed when the
    // outermost one ends: after a crash or a failed write the file holds all of them or none.
    // The values are visible to get* at once. A commit that fails keeps them pending, together.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // True while every value set has reached the file (or is in the open transaction). False
    // after a write failed, until a later one succeeds, and for the whole run when no file could
    // be used: what the player does is then not being saved.
    bool savesProgress() const;
    // Values set that no file holds yet.
    size_t pendingCount() const { return pending_.size(); }
    // Tries again to write what is pending (re-opening the file for writing when needed). True
    // when nothing is pending afterwards. Cheap when nothing is pending; callers retry at their
    // own pace (the game every few seconds while progress is not being saved).
    bool retryPending();

    // Runs after every commit that reached the file (a browser build syncs its storage there).
    void setCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

private:
    SettingsStore() = default;
    enum class Mode {
        FILE,      // the file is open for reading and writing
        READ_ONLY, // the values were read from the file, which cannot be written yet
        MEMORY,    // no file could be read: defaults, kept in memory
    };
    bool openFile(std::string* error, int* rc);
    bool salvageAndSetAside(const std::string& why);
    bool readOnly(std::string* error);
    bool openForWriting(std::string* error);
    using Values = std::map<std::string, std::optional<int>>; // no value: the key is removed
    bool commit(const Values& values);
    void noteWriteFailure(const std::string& error);

    Mode mode_ = Mode::MEMORY;
    // Pending values may go into the file once it can be written: false when a file existed
    // that could not be read, because this run's values then do not start from what it holds.
    bool writeBack_ = false;
    bool writeFailing_ = false; // the last write to the file failed (logged once per streak)
    int transactionDepth_ = 0;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, Stored> file_; // what the file holds, as read at open and written since
    Values pending_;                     // changes that no file holds yet
    Values open_;                        // changes of the open batch
    std::function<void()> commitHook_;
};

} // namespace engine
