// SPDX-License-Identifier: MIT
// Writes a mono float buffer as an Ogg Vorbis file (libvorbisenc, variable bit rate).
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// quality: libvorbis's -0.1 (smallest) to 1.0. False, with *error, when the file cannot be
// written; a file half written is removed.
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate, float quality,
                    std::string* error);

} // namespace soundgen
