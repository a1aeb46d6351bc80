// SPDX-License-Identifier: MIT
// The player's album: every finished look is kept as a picture in "album/" of the writable
// directory, beside the three rotating pictures (which it never touches), and recorded in the
// settings store under a key of its own, "album/NAME" = the station's number. The picture is
// written whole first (temporary file, sync, rename); the caller records the entry in the same
// transaction as the pay, so after a kill the store holds either a look whose picture is whole,
// or nothing. An entry whose picture is missing or damaged is skipped with one log line.
#pragma once

#include "engine/Settings.h"
#include "engine/Textures.h"

#include <optional>
#include <string>
#include <vector>

struct AlbumEntry {
    std::string name; // "20261225-235102-417-wax": when (UTC, to the millisecond) and where
    int station = 0;  // a STATION number

    std::string key() const;           // "album/NAME", its settings key
    std::string picturePath() const;   // the writable directory's album/NAME.png
    std::string thumbnailPath() const; // album/thumbs/NAME.png
    std::string stationTitle() const;  // "Wax"
    std::string date() const;          // "2026-12-25 23:51", local time
};

class Album {
public:
    static constexpr const char* kDirectory = "album";
    static constexpr const char* kThumbnailDirectory = "album/thumbs";
    static constexpr const char* kKeyPrefix = "album/";
    // Thumbnails are a fifth of the picture on each side: small enough that a grid of hundreds
    // of looks is cheap to draw and to keep.
    static constexpr int kThumbnailWidth = 160;
    static constexpr int kThumbnailHeight = 256;

    // Writes the look of a station into the album, with its thumbnail. The entry to record, or
    // nothing when the picture could not be written (logged; nothing is left behind).
    static std::optional<AlbumEntry> keepPicture(const engine::Image& look, int station);
    // Records an entry whose picture keepPicture wrote; callers put it in the pay's batch.
    static void record(const AlbumEntry& entry);
    // Every recorded look whose picture is there and whole, newest first. Others are skipped,
    // each with one log line.
    static std::vector<AlbumEntry> entries();
    // Forgets the entry, then removes its picture and thumbnail. False (logged) when the store
    // could not be changed: the look then stays whole.
    static bool remove(const AlbumEntry& entry);
    // The look's thumbnail, made again from its picture when it is missing or damaged; nothing
    // when the picture itself cannot be read (logged).
    static std::optional<engine::Image> loadThumbnail(const AlbumEntry& entry);
    // The picture scaled down to the thumbnail's size.
    static engine::Image thumbnailOf(const engine::Image& picture);

    // At start, with the data directory locked: removes the temporary files of saves a kill cut
    // short, and the pictures of looks a kill kept out of the store. Does nothing while the
    // store is not open (its entries are not known then).
    static void removeLeftovers();

    // Copies a look's picture into dir (created if missing) as NAME.png, written whole or not
    // at all. *savedAs is the file written.
    static bool copyPicture(const AlbumEntry& entry, const std::string& dir, std::string* savedAs,
                            std::string* error);
    // Where "save to pictures" puts a look: $XDG_PICTURES_DIR/Salon, else ~/Pictures/Salon; ""
    // when neither is known.
    static std::string picturesFolder();

    // Whether a settings key is an album entry's, and what is wrong with its stored value
    // ("" when it is a value the album could have written).
    static bool isEntryKey(const std::string& key);
    static std::string problemWithEntry(const std::string& key, const engine::SettingsStore::Stored& stored);
};
