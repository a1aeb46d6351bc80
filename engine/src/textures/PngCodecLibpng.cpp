// SPDX-License-Identifier: MIT
#include "textures/PngCodec.h"

#include <cerrno>
#include <cstring>
#include <png.h>

namespace engine::libpngCodec {

// Works in two stages: the first call parses the header, which gives the size to check, and the
// second decodes the pixels. *out is assigned only at the end, so a failed decode leaves the
// caller's image untouched.
bool decode(std::FILE* file, Image* out, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // The simplified reader turns every colour type and depth into 8-bit straight RGBA and
    // reports truncated or corrupt data as an error rather than aborting.
    if (!png_image_begin_read_from_stdio(&png, file)) {
        *error = std::string("not a readable PNG: ") + png.message;
        return false;
    }
    // Replaces the format found in the file, so the size macro and the final read below both work
    // in four bytes per pixel.
    png.format = PNG_FORMAT_RGBA;
    // Checked before the buffer is allocated: the largest accepted picture, 16384 x 16384 x 4
    // bytes, already takes 1 GiB.
    if (png.width == 0 || png.height == 0 || png.width > kMaxPictureSide || png.height > kMaxPictureSide) {
        *error = "unsupported picture size " + std::to_string(png.width) + " x " + std::to_string(png.height);
        png_image_free(&png);
        return false;
    }
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        *error = std::string("corrupt or truncated PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    *out = std::move(image);
    return true;
}

bool encode(const Image& image, std::FILE* file, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 says the samples are already 8-bit; the second is the row stride, meaning rows
    // are packed without gaps. The buffer must hold width * height * 4 bytes, which Image::savePng
    // checks first.
    const bool ok = png_image_write_to_stdio(&png, file, 0, image.rgba.data(), 0, nullptr) != 0;
    if (!ok) *error = std::string("PNG encoding failed: ") + png.message;
    png_image_free(&png);
    return ok;
}

} // namespace engine::libpngCodec
