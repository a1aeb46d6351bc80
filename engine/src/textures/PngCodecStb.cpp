// SPDX-License-Identifier: MIT
#include "textures/PngCodec.h"

#include <cerrno>
#include <cstring>
#include <vector>

// The implementations are compiled here, private to this file, so nothing clashes with another
// copy of the same headers elsewhere in a program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Same value as kMaxPictureSide, so keep the two in step: raising only the constant would still
// leave stb_image refusing larger pictures.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::stbCodec {

namespace {

// The eight bytes every PNG begins with: stb_image would otherwise only say it cannot decode.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A picture file is read whole: the game's largest is a few hundred kilobytes.
constexpr long kMaxFileBytes = 256L << 20;

// Appends the rest of the file to bytes in chunks of up to 64 KiB. On failure the vector keeps
// what was read so far, and decode drops it.
bool readAll(std::FILE* file, std::vector<unsigned char>* bytes, std::string* error) {
    unsigned char chunk[64 * 1024];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
        // The cap also protects the int casts in decode: 256 << 20 is 268435456, well below the
        // largest 32-bit int.
        if (bytes->size() > size_t(kMaxFileBytes)) {
            *error = "the file is too large for a picture";
            return false;
        }
    }
    // fread returns 0 both at the end of the file and on an error, so only ferror tells a complete
    // read from a broken one.
    if (std::ferror(file)) {
        *error = std::string("read failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool decode(std::FILE* file, Image* out, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!readAll(file, &bytes, error)) return false;
    // The length test comes first so that memcmp never reads past an empty or very short file.
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        *error = "not a readable PNG: no PNG signature";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so the size can be judged before memory for the pixels is allocated.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels)) {
        *error = std::string("not a readable PNG: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        *error = "unsupported picture size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // Always 8-bit RGBA: 16-bit pictures are narrowed, palettes and grey expanded.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        *error = std::string("corrupt or truncated PNG: ") + stbi_failure_reason();
        return false;
    }
    Image image;
    image.width = width;
    image.height = height;
    // The factor is the 4 channels requested, not the channels variable, which reports what the
    // file holds. A 2 x 3 RGB picture sets channels to 3 but still yields 2 * 3 * 4 = 24 bytes.
    image.rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    *out = std::move(image);
    return true;
}

bool encode(const Image& image, std::FILE* file, std::string* error) {
    // The stb callback returns nothing, so a failed write is remembered here and examined after
    // the encoder returns.
    struct Sink {
        std::FILE* file;
        bool failed = false;
    } sink{file};
    // Must stay without captures to convert to the plain function pointer stb expects; its state
    // arrives through context instead.
    auto write = [](void* context, void* data, int size) {
        auto* s = static_cast<Sink*>(context);
        if (!s->failed && std::fwrite(data, 1, size_t(size), s->file) != size_t(size)) s->failed = true;
    };
    // The last argument is the row stride in bytes, so a picture 16 pixels wide passes 64.
    if (!stbi_write_png_to_func(write, &sink, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        *error = "PNG encoding failed";
        return false;
    }
    // The encoder reports success even when the callback could not write, hence this separate
    // test. Data still buffered in the FILE can fail later, which savePng catches when it flushes.
    if (sink.failed) {
        *error = std::string("write failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace engine::stbCodec
