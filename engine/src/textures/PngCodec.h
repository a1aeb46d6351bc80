// SPDX-License-Identifier: MIT
// The PNG decoder and encoder behind Image::loadPng and Image::savePng. Two implementations:
// libpng (the desktop) and the header-only stb_image / stb_image_write (the browser build, which
// links no system library). Image.cpp keeps the file handling (opening, the temporary file and
// the rename); these only turn bytes into pixels and back. SALON_STB_CODECS picks the one the
// engine uses; the desktop compiles both so that tests can hold them to the same pictures.
#pragma once

#include "engine/Textures.h"

#include <cstdio>
#include <string>

namespace engine {

// Largest width or height either decoder accepts.
constexpr int kMaxPictureSide = 16384;

#ifndef SALON_WEB
namespace libpngCodec {
// Straight 8-bit RGBA from any PNG colour type and depth; false, with *error, for data that is
// not a PNG, is truncated or corrupt, or is larger than kMaxPictureSide.
bool decode(std::FILE* file, Image* out, std::string* error);
// The whole picture as an RGBA PNG; false, with *error, when encoding or writing fails.
bool encode(const Image& image, std::FILE* file, std::string* error);
} // namespace libpngCodec
#endif

namespace stbCodec {
bool decode(std::FILE* file, Image* out, std::string* error);
bool encode(const Image& image, std::FILE* file, std::string* error);
} // namespace stbCodec

#if defined(SALON_STB_CODECS) || defined(SALON_WEB)
namespace pngCodec = stbCodec;
#else
namespace pngCodec = libpngCodec;
#endif

} // namespace engine
