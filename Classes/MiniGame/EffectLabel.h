// SPDX-License-Identifier: MIT
// EffectLabel: the numbers and times that rise where a tap or a catch scored ("40", "- 5s",
// "+5"). The label keeps the colour its game gives it and is ringed by an outline picked for
// contrast with that colour (deep plum under light colours, white under dark ones), so it reads
// at 4.5 : 1 or better on any background: the ring, not the picture behind, is what borders
// the glyphs.
#pragma once

#include "engine/Nodes.h"

#include <string>

class EffectLabel {
public:
    static constexpr int kOutlineWidth = 4;
    static constexpr engine::Color3B kDarkOutline{40, 14, 48};

    static engine::Ptr<engine::Label> create(const std::string& text, float fontSize, engine::Color3B color);
    // The outline that contrasts more with the colour: kDarkOutline or white.
    static engine::Color3B outlineFor(engine::Color3B color);
    // The contrast ratio of two colours by their relative luminance, 1 to 21.
    static double contrast(engine::Color3B a, engine::Color3B b);
};
