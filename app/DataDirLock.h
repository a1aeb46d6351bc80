// The data directory belongs to one program at a time: two at once would each keep their own
// progress in memory and overwrite the other's store values and pictures. The lock is an flock
// on a file in the directory, so it goes with the process: a crash never leaves it locked.
#pragma once

#include <memory>
#include <string>

class DataDirLock {
public:
    static constexpr const char* kFileName = "salon.lock";

    // Locks dir for as long as the returned object lives. Null, with *error, when another
    // program holds it (*heldByOther true) or when the lock file cannot be made.
    static std::unique_ptr<DataDirLock> acquire(const std::string& dir, std::string* error,
                                                bool* heldByOther);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};
