// SPDX-License-Identifier: MIT
#include "DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {

// 0, or the errno of a failed exclusive, non-blocking flock.
int lockExclusively(int fd) {
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

} // namespace

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::string& dir, std::string* error,
                                                  bool* heldByOther) {
    *heldByOther = false;
    auto refuse = [&](int why, int dirFd, int fileFd) -> std::unique_ptr<DataDirLock> {
        if (fileFd >= 0) ::close(fileFd);
        if (dirFd >= 0) ::close(dirFd);
        *heldByOther = why == EWOULDBLOCK;
        *error = *heldByOther ? "another salon program is using the data directory \"" + dir + "\""
                              : "cannot lock the data directory \"" + dir + "\": " + std::strerror(why);
        return nullptr;
    };
    // Close-on-exec: a program this one starts must not keep the directory locked after it.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return refuse(errno, -1, -1);
    if (int why = lockExclusively(dirFd)) return refuse(why, dirFd, -1);
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    int fileFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fileFd >= 0) {
        if (int why = lockExclusively(fileFd)) return refuse(why, dirFd, fileFd);
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(dirFd, fileFd));
}

DataDirLock::~DataDirLock() {
    if (fileFd_ >= 0) ::close(fileFd_);
    if (dirFd_ >= 0) ::close(dirFd_);
}
