// SPDX-License-Identifier: MIT
// The one palette of the game. Every picture takes its colours from here, so that the title, the
// halls, the stations and the mini-games look like the work of one hand.
#pragma once

#include <algorithm>
#include <cstdint>

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    // Towards black (k > 0) keeping the hue; used for lower edges and shaded sides.
    constexpr Colour darker(double k = 0.2) const { return {r * (1 - k), g * (1 - k), b * (1 - k), a}; }
    // Towards white; used for the top of gradients.
    constexpr Colour lighter(double k = 0.2) const {
        return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a};
    }
    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr Colour mix(const Colour& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Grey of the same lightness, for disabled buttons.
    constexpr Colour grey() const {
        double l = 0.3 * r + 0.59 * g + 0.11 * b;
        return {l, l, l, a};
    }
};

namespace palette {

// The eight colours of the art direction.
inline constexpr Colour candyPink = Colour::hex(0xFF8CC8);
inline constexpr Colour raspberry = Colour::hex(0xE23A7C);
inline constexpr Colour lilac = Colour::hex(0xB79CF0);
inline constexpr Colour mint = Colour::hex(0x74DDBE);
inline constexpr Colour peach = Colour::hex(0xFFB38A);
inline constexpr Colour butter = Colour::hex(0xFFE07A);
inline constexpr Colour cream = Colour::hex(0xFFF6E8);
inline constexpr Colour plum = Colour::hex(0x5B2454); // the line colour

// Neutrals and the few supporting tones the scenes need, derived once here.
inline constexpr Colour white = Colour::hex(0xFFFFFF);
inline constexpr Colour sky = Colour::hex(0x9FDCF7);
inline constexpr Colour sea = Colour::hex(0x4FB8E0);
inline constexpr Colour wood = Colour::hex(0xD99A6C);
inline constexpr Colour gold = Colour::hex(0xFFC83D);
inline constexpr Colour silver = Colour::hex(0xD8DCEB);
inline constexpr Colour leaf = Colour::hex(0x62C986);

// Customers: skin tones and hair colours, each used by one of them.
inline constexpr Colour skinFair = Colour::hex(0xFFE0CC);
inline constexpr Colour skinLight = Colour::hex(0xF9CBA7);
inline constexpr Colour skinTan = Colour::hex(0xD9A070);
inline constexpr Colour skinBrown = Colour::hex(0xA86F47);
inline constexpr Colour skinDeep = Colour::hex(0x6E4530);

inline constexpr Colour hairBlack = Colour::hex(0x2E2230);
inline constexpr Colour hairBrown = Colour::hex(0x7A4A2E);
inline constexpr Colour hairAuburn = Colour::hex(0xC2552E);
inline constexpr Colour hairBlonde = Colour::hex(0xF5CF6A);
inline constexpr Colour hairLilac = Colour::hex(0x9A78E0);

// Cycled by numbered pictures so that item n of any family gets the same colour.
inline constexpr Colour cycle[] = {candyPink, mint, lilac, butter, peach, raspberry, sky, leaf};
inline constexpr int cycleSize = sizeof(cycle) / sizeof(cycle[0]);
inline constexpr Colour byNumber(int n) {
    return cycle[((n - 1) % cycleSize + cycleSize) % cycleSize];
}

} // namespace palette
