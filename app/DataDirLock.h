// SPDX-License-Identifier: MIT
// The data directory belongs to one program at a time: two at once would each keep their own
// progress in memory and overwrite the other's store values and pictures. The lock is an flock
// on the directory itself, so it goes with the process (a crash never leaves it locked) and no
// file can be deleted to steal it. Programs of earlier versions locked the file salon.lock in the
// directory; it is locked too, so that such a program and this one never share the directory.
#pragma once

#include <memory>
#include <string>

class DataDirLock {
public:
    static constexpr const char* kFileName = "salon.lock";

    // Locks dir for as long as the returned object lives. Null, with *error, when another
    // program holds it (*heldByOther true) or when the directory cannot be locked.
    static std::unique_ptr<DataDirLock> acquire(const std::string& dir, std::string* error,
                                                bool* heldByOther);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    DataDirLock(int dirFd, int fileFd) : dirFd_(dirFd), fileFd_(fileFd) {}
    int dirFd_ = -1;
    int fileFd_ = -1; // salon.lock, for programs of earlier versions; -1 when it cannot be made
};
