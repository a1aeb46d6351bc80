// SPDX-License-Identifier: MIT
// The customer of the face close-ups: the eye make-up, spa and lipstick stations show parts of
// one and the same woman, so each of them takes her skin, brows, lips and eyes from here. The
// other customers of the game (the hall, the nail, hair and dress-up stations) keep their own
// tones from the palette.
#pragma once

#include "Palette.h"

namespace face {

inline constexpr Colour skin = palette::skinTan;
inline constexpr Colour brow = palette::hairBrown;
inline constexpr Colour hair = palette::hairBrown;
// Her bare lips, before any lipstick: a rose between the palette's pink and her skin.
inline constexpr Colour lips = palette::raspberry.lighter(0.2);
inline constexpr Colour iris = palette::hairBrown;

} // namespace face
