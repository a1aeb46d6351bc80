// SPDX-License-Identifier: MIT
#include "Album/Album.h"

#include "engine/Base.h"
#include "engine/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Keeps finished looks as PNG files with thumbnails, each matched by an integer record in the
// settings store. The name ties the parts together: it is the file stem and the key's suffix, and
// it carries the time and the station's word, so dates, checks and clean-up can work from the name
// alone. Keeping a look writes the files first and leaves it to the caller to pass the returned
// entry to record, while deleting starts with the store. A picture without a record therefore
// counts as a leftover, and removeLeftovers must not run between keepPicture and the stored
// record.
struct StationWords {
    int station;
    const char* word;  // in the entry's name
    const char* title; // shown with the look
};

// Numbered as the hall's station buttons are.
constexpr StationWords kStations[] = {
    {1, "lipstick", "Lipstick"}, {2, "wax", "Wax"},          {3, "nail", "Nails"}, {4, "dress", "Dress-up"},
    {5, "eye", "Eye make-up"},   {6, "hair", "Hair colour"}, {7, "spa", "Spa"},
};

// Gives nullptr for a number outside the table, so callers must test the result before using it.
const StationWords* stationOf(int station) {
    for (const auto& s : kStations)
        if (s.station == station) return &s;
    return nullptr;
}

// "YYYYMMDD-HHMMSS-mmm-" is 20 characters of digits and dashes, then the station's word.
constexpr size_t kStampLength = 20;

// Checks the shape only: in "20261225-235102-417-wax" the dashes stand at 8, 15 and 19 and digits
// fill the rest. Ranges are not checked, so a month of 99 passes. A bare stamp of exactly 20
// characters fails, since no word follows it.
bool isStamp(const std::string& name) {
    if (name.size() <= kStampLength) return false;
    for (size_t i = 0; i < kStampLength; ++i) {
        const bool dash = i == 8 || i == 15 || i == 19;
        if (dash ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return false;
    }
    return true;
}

// The station a well-formed name carries, or 0.
int stationOfName(const std::string& name) {
    if (!isStamp(name)) return 0;
    // The whole remainder has to equal a station's word, so a name ending in "wax2" gives 0.
    const std::string word = name.substr(kStampLength);
    for (const auto& s : kStations)
        if (word == s.word) return s.station;
    return 0;
}

std::string writable() {
    return engine::FileUtils::instance().getWritablePath();
}

// Works in UTC, so names keep their order when the local clock shifts. For micros = 5417250 the
// seconds are 5 and the milliseconds 417, which gives "19700101-000005-417-".
std::string stampNow(int64_t micros) {
    const std::time_t seconds = std::time_t(micros / 1000000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return engine::format("%s-%03d-", text, int((micros / 1000) % 1000));
}

bool makeDirectory(const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Success is judged by whether the directory is there afterwards, so one that already existed
    // passes too.
    if (fs::is_directory(dir, ec)) return true;
    *error = "cannot make " + dir + (ec ? ": " + ec.message() : "");
    return false;
}

// A PNG that ends as a whole one does: the signature first and the IEND chunk last. A cut-off
// write never passes; reading the whole picture is left to the full view and the thumbnail.
bool looksWhole(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *why = "it is missing";
        return false;
    }
    const std::streamoff size = in.tellg();
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    unsigned char head[8] = {}, tail[12] = {};
    // With fewer than 20 bytes the signature and the last chunk could not both fit, and the seek
    // to size - 12 below could go negative.
    if (size < 8 + 12) {
        *why = "it is cut short";
        return false;
    }
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head), 8);
    in.seekg(size - 12);
    in.read(reinterpret_cast<char*>(tail), 12);
    if (!in || std::memcmp(head, signature, 8) != 0) {
        *why = "it is not a PNG picture";
        return false;
    }
    if (std::memcmp(tail, iend, 12) != 0) {
        *why = "it is cut short";
        return false;
    }
    return true;
}

// Copies a file's bytes to dest through a temporary file beside it, synced and renamed.
bool copyWhole(const std::string& source, const std::string& dest, std::string* error) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        *error = "cannot read " + source;
        return false;
    }
    // The temporary file lies in the destination's own directory because rename can only replace a
    // file in one step within a single file system.
    std::string temp = dest + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error =
            "cannot create a file in " + fs::path(dest).parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner alone, so the usual permissions are put back
    // here. The mask can only be read by setting it, hence the second call that restores it: a
    // mask of 022 gives 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    char buffer[1 << 16];
    bool ok = true;
    while (ok && in) {
        // The last read usually comes up short and puts the stream in a failed state, but gcount
        // still reports its bytes. The inner loop writes them before the outer condition ends the
        // copy, and it repeats because write may take only part of what it is given.
        in.read(buffer, sizeof buffer);
        for (std::streamsize done = 0, n = in.gcount(); ok && done < n;) {
            const ssize_t wrote = ::write(fd, buffer + done, size_t(n - done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) {
                *error = "cannot write " + dest + ": " + std::strerror(errno);
                ok = false;
            } else {
                done += wrote;
            }
        }
    }
    // Reaching the end of the file sets the fail state but not bad, so only a real read error is
    // reported here.
    if (ok && in.bad()) {
        *error = "cannot read " + source;
        ok = false;
    }
    // The sync comes before the rename, so that the final name does not come to stand for data
    // still waiting to reach the disk.
    if (ok && fsync(fd) != 0) {
        *error = "cannot sync " + dest + ": " + std::strerror(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *error = "cannot write " + dest + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), dest.c_str()) != 0) {
        *error = "cannot put the picture at " + dest + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace

std::string AlbumEntry::key() const {
    return Album::kKeyPrefix + name;
}

// Nothing is put between the writable path and "album", so that path has to end in a separator.
std::string AlbumEntry::picturePath() const {
    return writable() + Album::kDirectory + "/" + name + ".png";
}

std::string AlbumEntry::thumbnailPath() const {
    return writable() + Album::kThumbnailDirectory + "/" + name + ".png";
}

std::string AlbumEntry::stationTitle() const {
    const StationWords* s = stationOf(station);
    return s ? s->title : "";
}

// Reads the stamp's fields as UTC and shows them in local time; a name without a valid stamp gives
// "". The offsets skip the dash at 8, and struct tm counts years from 1900 and months from 0, so
// 2026 and 12 become 126 and 11.
std::string AlbumEntry::date() const {
    if (!isStamp(name)) return "";
    std::tm tm{};
    tm.tm_year = std::atoi(name.substr(0, 4).c_str()) - 1900;
    tm.tm_mon = std::atoi(name.substr(4, 2).c_str()) - 1;
    tm.tm_mday = std::atoi(name.substr(6, 2).c_str());
    tm.tm_hour = std::atoi(name.substr(9, 2).c_str());
    tm.tm_min = std::atoi(name.substr(11, 2).c_str());
    tm.tm_sec = std::atoi(name.substr(13, 2).c_str());
    const std::time_t when = timegm(&tm);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Scales each axis on its own, so the proportions hold only if the picture has those of the
// thumbnail. An 800 by 1280 picture averages 5 by 5 source pixels into each one; an empty picture
// gives a fully transparent thumbnail.
engine::Image Album::thumbnailOf(const engine::Image& picture) {
    engine::Image thumb;
    thumb.width = kThumbnailWidth;
    thumb.height = kThumbnailHeight;
    thumb.rgba.assign(size_t(thumb.width) * size_t(thumb.height) * 4, 0);
    if (picture.width <= 0 || picture.height <= 0) return thumb;
    // A box filter over premultiplied colour, so transparent pixels lend no colour to the edge.
    for (int y = 0; y < thumb.height; ++y) {
        const int y0 = y * picture.height / thumb.height;
        // At least one source row is taken even when the picture is smaller than the thumbnail: at
        // a height of 100, row 0 would span 0 to 100 / 256 = 0 and is widened to 0 to 1. The same
        // rule for columns keeps n above zero for the division below.
        const int y1 = std::max(y0 + 1, (y + 1) * picture.height / thumb.height);
        for (int x = 0; x < thumb.width; ++x) {
            const int x0 = x * picture.width / thumb.width;
            const int x1 = std::max(x0 + 1, (x + 1) * picture.width / thumb.width);
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = &picture.rgba[(size_t(sy) * size_t(picture.width) + size_t(x0)) * 4];
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    // Each colour is weighted by its alpha and later divided by the alpha sum. One
                    // opaque red pixel beside one transparent pixel gives r = 65025 and a = 255,
                    // so the red stays 255 while the alpha becomes 255 / 2 = 127.
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    b += uint64_t(p[2]) * p[3];
                    a += p[3];
                    ++n;
                }
            }
            uint8_t* out = &thumb.rgba[(size_t(y) * size_t(thumb.width) + size_t(x)) * 4];
            if (a > 0) {
                out[0] = uint8_t(r / a);
                out[1] = uint8_t(g / a);
                out[2] = uint8_t(b / a);
            }
            out[3] = uint8_t(a / n);
        }
    }
    return thumb;
}

std::optional<AlbumEntry> Album::keepPicture(const engine::Image& look, int station) {
    const StationWords* s = stationOf(station);
    if (!s) {
        engine::log("Album: station %d has no place in the album; the look is not kept", station);
        return std::nullopt;
    }
    std::string error;
    // Making the thumbnail directory also makes "album" above it, so one call prepares both.
    if (!makeDirectory(writable() + kThumbnailDirectory, &error)) {
        engine::log("Album: the look is not kept: %s", error.c_str());
        return std::nullopt;
    }
    // Named by the time; two looks within one millisecond take the next free one.
    AlbumEntry entry;
    entry.station = station;
    int64_t micros = engine::clock().timeOfDayMicros();
    std::error_code ec;
    // Each turn moves the time on by 1000 microseconds, so if "...-417-wax" is taken the next try
    // is "...-418-wax". Only the same station's word can collide.
    do {
        entry.name = stampNow(micros) + s->word;
        micros += 1000;
    } while (fs::exists(entry.picturePath(), ec));
    if (!look.savePng(entry.picturePath(), &error)) {
        engine::log("Album: the look is not kept: %s", error.c_str());
        return std::nullopt;
    }
    // A thumbnail that cannot be written is made again when the album shows the look.
    if (!thumbnailOf(look).savePng(entry.thumbnailPath(), &error))
        engine::log("Album: the thumbnail of %s is not written: %s", entry.name.c_str(), error.c_str());
    return entry;
}

// The stored number repeats what the word in the name says; problemWithEntry later compares the
// two.
void Album::record(const AlbumEntry& entry) {
    engine::SettingsStore::instance().setInt(entry.key(), entry.station);
}

bool Album::isEntryKey(const std::string& key) {
    return key.compare(0, std::strlen(kKeyPrefix), kKeyPrefix) == 0;
}

std::string Album::problemWithEntry(const std::string& key, const engine::SettingsStore::Stored& stored) {
    // The min keeps substr from throwing when the key is shorter than the prefix.
    const std::string name = key.substr(std::min(key.size(), std::strlen(kKeyPrefix)));
    const int station = stationOfName(name);
    if (!isEntryKey(key) || station == 0) return "it is not the name of a look";
    if (stored.kind != engine::SettingsStore::Stored::Kind::INTEGER)
        return "it holds " +
               (stored.kind == engine::SettingsStore::Stored::Kind::ABSENT ? "nothing" : stored.text);
    // A key ending in "-wax" must hold 2, the number of that word in kStations.
    if (stored.integer != station)
        return "it holds " + std::to_string(stored.integer) + ", not the number of its station (" +
               std::to_string(station) + ")";
    return "";
}

std::vector<AlbumEntry> Album::entries() {
    std::vector<AlbumEntry> found;
    for (const auto& [key, stored] : engine::SettingsStore::instance().lookupPrefix(kKeyPrefix)) {
        const std::string problem = problemWithEntry(key, stored);
        if (!problem.empty()) {
            engine::log("Album: skipping %s: %s", key.c_str(), problem.c_str());
            continue;
        }
        AlbumEntry entry{key.substr(std::strlen(kKeyPrefix)), int(stored.integer)};
        std::string why;
        if (!looksWhole(entry.picturePath(), &why)) {
            engine::log("Album: skipping %s: its picture %s", entry.name.c_str(), why.c_str());
            continue;
        }
        found.push_back(std::move(entry));
    }
    // This relies on lookupPrefix giving the keys in ascending order; the fixed width of the stamp
    // makes text order the same as time order.
    std::reverse(found.begin(), found.end()); // names sort by time: newest first
    return found;
}

bool Album::remove(const AlbumEntry& entry) {
    // The record goes first: a kill in between leaves a picture that the next start removes,
    // never an entry without its picture.
    if (!engine::SettingsStore::instance().remove(entry.key())) {
        engine::log("Album: %s is not deleted: the store cannot be changed", entry.name.c_str());
        return false;
    }
    std::error_code ec;
    // Once the record is gone the look counts as deleted, so a file that cannot be removed is no
    // failure; removeLeftovers can take it at a later start. A thumbnail that was never written
    // raises no error either.
    fs::remove(entry.picturePath(), ec);
    if (ec) engine::log("Album: cannot remove %s: %s", entry.picturePath().c_str(), ec.message().c_str());
    fs::remove(entry.thumbnailPath(), ec);
    engine::log("Album: deleted %s", entry.name.c_str());
    return true;
}

std::optional<engine::Image> Album::loadThumbnail(const AlbumEntry& entry) {
    std::string error;
    if (auto thumb = engine::Image::loadPng(entry.thumbnailPath(), &error);
        thumb && thumb->width == kThumbnailWidth && thumb->height == kThumbnailHeight)
        return thumb;
    // Reached when the thumbnail is unreadable or has another size, so changing the size constants
    // makes old thumbnails be rebuilt from their pictures.
    auto picture = engine::Image::loadPng(entry.picturePath(), &error);
    if (!picture) {
        engine::log("Album: skipping %s: its picture cannot be read (%s)", entry.name.c_str(), error.c_str());
        return std::nullopt;
    }
    engine::Image thumb = thumbnailOf(*picture);
    if (makeDirectory(writable() + kThumbnailDirectory, &error) &&
        !thumb.savePng(entry.thumbnailPath(), &error))
        engine::log("Album: the thumbnail of %s is not written: %s", entry.name.c_str(), error.c_str());
    return thumb;
}

void Album::removeLeftovers() {
    const std::string dir = writable() + kDirectory;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    engine::Image::removeStaleTemporaries(dir);
    engine::Image::removeStaleTemporaries(writable() + kThumbnailDirectory);
    auto& store = engine::SettingsStore::instance();
    // Without the store the set of recorded names would be empty and every look would be taken for
    // a leftover. Temporary files need no such check and are already gone by now.
    if (!store.isOpen()) return;
    std::set<std::string> recorded;
    // Every key under the prefix counts, even one whose value problemWithEntry would reject, so a
    // damaged record does not cost the player the picture.
    for (const auto& [key, stored] : store.lookupPrefix(kKeyPrefix))
        recorded.insert(key.substr(std::strlen(kKeyPrefix)));
    int removed = 0;
    for (const char* sub : {kDirectory, kThumbnailDirectory}) {
        for (fs::directory_iterator it(writable() + sub, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& path = it->path();
            const std::string name = path.stem().string();
            // Only the album's own pictures: anything else a player put here stays.
            if (path.extension() != ".png" || stationOfName(name) == 0 || recorded.count(name)) continue;
            std::error_code rc;
            if (it->is_regular_file(rc) && fs::remove(path, rc)) ++removed;
        }
    }
    if (removed > 0) engine::log("Album: removed %d pictures of looks that were never recorded", removed);
}

bool Album::copyPicture(const AlbumEntry& entry, const std::string& dir, std::string* savedAs,
                        std::string* error) {
    // The name becomes part of a path, and this check limits it to digits, dashes and a known
    // station word.
    if (stationOfName(entry.name) == 0) {
        *error = "\"" + entry.name + "\" is not the name of a look";
        return false;
    }
    if (!makeDirectory(dir, error)) return false;
    *savedAs = (fs::path(dir) / (entry.name + ".png")).string();
    // *savedAs is set before the copy, so it means a written file only when this returns true. An
    // earlier copy of the same look is replaced.
    return copyWhole(entry.picturePath(), *savedAs, error);
}

std::string Album::picturesFolder() {
    // Only an absolute folder: a relative one would land wherever the program was started.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && pictures[0] == '/')
        return (fs::path(pictures) / "Salon").string();
    // Also reached when XDG_PICTURES_DIR is set but empty, as its first character is then not a
    // slash.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return (fs::path(home) / "Pictures" / "Salon").string();
    return "";
}
