// SPDX-License-Identifier: MIT
// A SQLite file system that does what a hostile machine does, for the store's tests: a disk that
// is full, a store that cannot be opened or read, a lock held elsewhere, a sync that fails. It
// wraps the real file system and is the default one while a FaultyVfs lives, so the store under
// test uses it without knowing. Header-only: the engine and the game tests both include it.
#pragma once

#include <cstring>
#include <sqlite3.h>
#include <string>

namespace salontest {

class FaultyVfs {
public:
    struct Faults {
        int failWrites = 0;     // error for every write, truncate, sync and shared-memory growth
        int failOpen = 0;       // error for opening the store file itself (and its companions)
        int failReads = 0;      // error for every read of the store file
        int failLocks = 0;      // error for every lock taken (another program holds the store)
        int failSyncNumber = 0; // the n-th sync from now (1 = the next) fails with failSyncCode
        int failSyncCode = SQLITE_IOERR_FSYNC;
    };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "salon-faulty";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        vfs_.xAccess = &FaultyVfs::access;
        sqlite3_vfs_register(&vfs_, 1);
        instance() = this;
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        instance() = nullptr;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    Faults faults;
    int syncs = 0; // syncs seen, for tests that count their way to one

    void heal() { faults = Faults(); }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real; // follows this struct in the same allocation
        FaultyVfs* vfs;
    };

    static FaultyVfs*& instance() {
        static FaultyVfs* current = nullptr;
        return current;
    }
    static FaultyVfs& of(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->vfs; }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        std::memset(file, 0, sizeof(File));
        if (self->faults.failOpen) return self->faults.failOpen;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->vfs = self;
        int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        static const sqlite3_io_methods methods = makeMethods();
        file->base.pMethods = &methods;
        return SQLITE_OK;
    }
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        return self->real_->xAccess(self->real_, name, flags, out);
    }

    static sqlite3_io_methods makeMethods() {
        sqlite3_io_methods m{};
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) {
            int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            if (of(f).faults.failReads) return of(f).faults.failReads;
            return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
        };
        m.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            if (of(f).faults.failWrites) return of(f).faults.failWrites;
            return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (of(f).faults.failWrites) return of(f).faults.failWrites;
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            FaultyVfs& self = of(f);
            ++self.syncs;
            if (self.faults.failWrites) return self.faults.failWrites;
            if (self.faults.failSyncNumber > 0 && --self.faults.failSyncNumber == 0)
                return self.faults.failSyncCode;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        m.xLock = [](sqlite3_file* f, int level) {
            if (of(f).faults.failLocks) return of(f).faults.failLocks;
            return real(f)->pMethods->xLock(real(f), level);
        };
        m.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (extend && of(f).faults.failWrites) return SQLITE_IOERR_SHMSIZE;
            if (of(f).faults.failLocks) return SQLITE_BUSY;
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            if (of(f).faults.failLocks) return SQLITE_BUSY;
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), offset, p);
        };
        return m;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

} // namespace salontest
