// SPDX-License-Identifier: MIT
#include "Backup.h"

#include "Album/Album.h"
#include "DataDirLock.h"
#include "GameState.h"
#include "engine/Base.h"
#include "engine/Files.h"
#include "engine/Settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kExitRefused = 2;
// A store holds a few hundred small rows; a file far larger is not one of ours.
constexpr uintmax_t kLargestImport = 64u << 20;
// The import's private copy is named this, then six characters mkstemp chose.
const std::string kImportCopyPrefix = std::string(engine::SettingsStore::kFileName) + ".import-";

std::string storePath(const std::string& dataDir) {
    return (fs::path(dataDir) / engine::SettingsStore::kFileName).string();
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// The file's bytes copied to a private file in dir, so that what is checked is exactly what
// goes in, whatever happens to the original meanwhile.
bool copyInto(const std::string& file, const std::string& dir, std::string* copy, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read it: " + std::string(std::strerror(errno));
        return false;
    }
    *copy = (fs::path(dir) / (kImportCopyPrefix + "XXXXXX")).string();
    int fd = mkstemp(copy->data());
    if (fd < 0) {
        *error = "cannot make a file in the data directory: " + std::string(std::strerror(errno));
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    while (ok && in) {
        in.read(buffer, sizeof buffer);
        for (std::streamsize done = 0, n = in.gcount(); ok && done < n;) {
            const ssize_t wrote = ::write(fd, buffer + done, size_t(n - done));
            if (wrote < 0 && errno == EINTR) continue;
            ok = wrote > 0;
            if (ok) done += wrote;
        }
    }
    if (!ok || in.bad() || fsync(fd) != 0) {
        *error = "cannot copy it into the data directory: " + std::string(std::strerror(errno));
        ok = false;
    }
    ::close(fd);
    if (!ok) ::unlink(copy->c_str());
    return ok;
}

// Every value of the file as the game reads it: the game's keys by their rules, the album's
// entries by theirs, any other key an integer in the int range.
std::string problemWithRows(const std::vector<std::pair<std::string, engine::SettingsStore::Stored>>& rows) {
    for (const auto& [key, stored] : rows) {
        std::string problem = Album::isEntryKey(key) ? Album::problemWithEntry(key, stored)
                                                     : problemWithSavedValue(key, stored);
        if (!problem.empty()) return "the value of " + key + " is not one the game writes: " + problem;
    }
    return "";
}

} // namespace

int removeStaleImportCopies(const std::string& dataDir) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != kImportCopyPrefix.size() + 6 || name.rfind(kImportCopyPrefix, 0) != 0) continue;
        std::error_code rc;
        if (!it->is_regular_file(rc)) continue;
        if (fs::remove(it->path(), rc))
            ++removed;
        else
            engine::log("Backup: cannot remove the stale import copy %s: %s", it->path().c_str(),
                        rc.message().c_str());
    }
    if (removed > 0) engine::log("Backup: removed %d stale import copies from %s", removed, dataDir.c_str());
    return removed;
}

int exportProgress(const std::string& dataDir, const std::string& file, std::ostream& out,
                   std::ostream& err) {
    const std::string store = storePath(dataDir);
    std::error_code ec;
    if (!fs::is_regular_file(store, ec)) {
        err << "salon: there is no progress to export in " << dataDir << "\n";
        return kExitRefused;
    }
    if (fs::is_directory(file, ec)) {
        err << "salon: cannot export to " << file << ": it is a directory\n";
        return kExitRefused;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (sameFile(file, store + suffix)) {
            err << "salon: cannot export to " << file << ": it is the store itself\n";
            return kExitRefused;
        }
    }
    std::string error;
    if (!engine::SettingsStore::backupFile(store, file, &error)) {
        err << "salon: cannot export the progress to " << file << ": " << error << "\n";
        return kExitRefused;
    }
    out << "salon: progress exported to " << file << "\n";
    return 0;
}

int importProgress(const std::string& dataDir, const std::string& file, std::ostream& out,
                   std::ostream& err) {
    auto refuse = [&](const std::string& why) {
        err << "salon: cannot import " << file << ": " << why << "; nothing was changed\n";
        return kExitRefused;
    };
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return refuse("it is not a file");
    if (fs::file_size(file, ec) > kLargestImport) return refuse("it is far too large to be a settings store");
    const std::string store = storePath(dataDir);
    if (sameFile(file, store)) return refuse("it is the store itself");

    std::string error;
    bool heldByOther = false;
    std::unique_ptr<DataDirLock> lock = DataDirLock::acquire(dataDir, &error, &heldByOther);
    if (!lock) return refuse(error);
    removeStaleImportCopies(dataDir);

    std::string copy;
    if (!copyInto(file, dataDir, &copy, &error)) return refuse(error);
    std::vector<std::pair<std::string, engine::SettingsStore::Stored>> rows;
    std::string problem;
    if (!engine::SettingsStore::readWholeFile(copy, &rows, &error))
        problem = error;
    else
        problem = problemWithRows(rows);
    if (!problem.empty()) {
        ::unlink(copy.c_str());
        return refuse(problem);
    }
    const std::string keepAs = store + ".before-import";
    if (!engine::SettingsStore::replaceFile(store, copy, keepAs, &error)) {
        ::unlink(copy.c_str());
        return refuse(error);
    }
    out << "salon: progress imported from " << file << " (" << rows.size() << " values)";
    if (fs::exists(keepAs, ec)) out << "; the previous progress is kept as " << keepAs;
    out << "\n";
    return 0;
}

int exportAlbum(const std::string& dataDir, const std::string& dir, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!engine::FileUtils::instance().setWritablePath(dataDir, &error)) {
        err << "salon: data directory: " << error << "\n";
        return kExitRefused;
    }
    // Opening the store may set a damaged one aside: only the program holding the directory may
    // do that, so a game playing on it makes the export wait for it to end.
    bool heldByOther = false;
    std::unique_ptr<DataDirLock> lock = DataDirLock::acquire(dataDir, &error, &heldByOther);
    if (!lock) {
        err << "salon: cannot export the album to " << dir << ": " << error << "\n";
        return kExitRefused;
    }
    auto& settings = engine::SettingsStore::instance();
    settings.open(dataDir);
    const std::vector<AlbumEntry> looks = Album::entries();
    int copied = 0;
    for (const AlbumEntry& look : looks) {
        std::string savedAs;
        if (!Album::copyPicture(look, dir, &savedAs, &error)) {
            err << "salon: cannot export the album to " << dir << ": " << error << "\n";
            settings.close();
            return kExitRefused;
        }
        ++copied;
    }
    settings.close();
    out << "salon: " << copied << (copied == 1 ? " look" : " looks") << " exported to " << dir << "\n";
    return 0;
}
