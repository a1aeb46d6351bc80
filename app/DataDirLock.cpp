#include "DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::string& dir, std::string* error,
                                                  bool* heldByOther) {
    *heldByOther = false;
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    // Close-on-exec: a program this one starts must not keep the directory locked after it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        *heldByOther = why == EWOULDBLOCK;
        *error = *heldByOther ? "another salon program is using the data directory \"" + dir + "\""
                              : "cannot lock the data directory \"" + dir + "\": " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}
