// SPDX-License-Identifier: MIT
#include "MiniGame/EffectLabel.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Each channel is made linear before weighting; the weights add up to 1, so black gives 0 and
// white 1.
double luminance(Color3B c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

} // namespace

// Lighter over darker, so argument order does not matter. White against black gives 1.05 / 0.05 =
// 21.
double EffectLabel::contrast(Color3B a, Color3B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A tie goes to the dark outline. White text scores only 1 against white, so it gets kDarkOutline.
Color3B EffectLabel::outlineFor(Color3B color) {
    return contrast(color, kDarkOutline) >= contrast(color, kWhite) ? kDarkOutline : kWhite;
}

Ptr<Label> EffectLabel::create(const std::string& text, float fontSize, Color3B color) {
    Ptr<Label> label = Label::create(text, "Comic Sans MS", fontSize);
    if (!label) return nullptr;
    label->setColor(color);
    label->enableOutline(outlineFor(color), kOutlineWidth);
    return label;
}
