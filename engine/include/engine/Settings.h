// Settings module: bool and int by key, kept in one SQLite database in the writable directory.
// Every set is one durable transaction, or part of one when a Batch is open. A store that cannot
// be opened or is corrupt is moved aside (renamed with a timestamp, never deleted), logged, and a
// fresh one started.
#pragma once

#include <cstdint>
#include <functional>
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

    // Called after every transaction that reached the file (a set outside a batch, a batch's
    // commit). Where the file system holds writes in memory until told to keep them (the
    // browser's IndexedDB), the hook carries each one to lasting storage. Empty removes it.
    void setCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

private:
    SettingsStore() = default;
    void committed() const {
        if (commitHook_) commitHook_();
    }
    std::function<void()> commitHook_;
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
