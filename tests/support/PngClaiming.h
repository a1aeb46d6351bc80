// SPDX-License-Identifier: MIT
// A PNG of a few dozen bytes whose header claims any size, with its checksums right so that a
// decoder believes it: what a hostile picture file looks like. Header-only: the engine and the
// program tests both use it.
#pragma once

#include <cstdint>
#include <string>

namespace salontest {

inline std::string pngClaiming(uint32_t width, uint32_t height) {
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(uint32_t(data.size())) + type + data + be32(crc(type + data));
    };
    const std::string header = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0}; // 8-bit RGBA
    const std::string idat{0x78, 0x01, 0x01, 0x00, 0x00, char(0xff), char(0xff)};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) +
           chunk("IEND", "");
}

} // namespace salontest
