// SPDX-License-Identifier: MIT
// The backup a player can carry to another machine: progress exported and imported as a copy of
// the settings store, and the album's pictures copied out. Each runs instead of the game and
// returns the program's exit status: 0 done, 2 refused (the reason on err, nothing changed).
#pragma once

#include <ostream>
#include <string>

// Writes the store of dataDir to file with SQLite's online backup: consistent even while a game
// is writing it.
int exportProgress(const std::string& dataDir, const std::string& file, std::ostream& out, std::ostream& err);

// Checks file whole before anything changes (integrity, the settings table, every value as the
// game reads it), takes the data directory's lock, keeps the old store as
// "settings.sqlite.before-import" and puts the file's copy in its place.
int importProgress(const std::string& dataDir, const std::string& file, std::ostream& out, std::ostream& err);

// Removes the private copies an import killed midway left in dataDir ("settings.sqlite.import-"
// and six characters). Call it holding the directory's lock, so that no import is under way.
// Returns how many it removed.
int removeStaleImportCopies(const std::string& dataDir);

// Copies every look of the album into dir (made if missing) as NAME.png.
int exportAlbum(const std::string& dataDir, const std::string& dir, std::ostream& out, std::ostream& err);
