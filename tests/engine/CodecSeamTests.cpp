// SPDX-License-Identifier: MIT
// The two decoder sets behind pictures and labels: libpng + FreeType on the desktop, stb_image +
// stb_image_write + stb_truetype in the browser. Both are held to the same pictures and text.
#include "GLTestSupport.h"
#include "nodes/GlyphFace.h"
#include "textures/PngCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Decode = bool (*)(std::FILE*, Image*, std::string*);
using Encode = bool (*)(const Image&, std::FILE*, std::string*);

// One decoder set as a table row, so that a test can loop over the sets or pair the encoder of one
// with the decoder of another.
struct Codec {
    const char* name;
    Decode decode;
    Encode encode;
};
const Codec kCodecs[] = {{"libpng", libpngCodec::decode, libpngCodec::encode},
                         {"stb", stbCodec::decode, stbCodec::encode}};

// The decoders read from a FILE, so the bytes pass through a temporary one that disappears when
// closed. The rewind is needed both to start at the first byte and because C requires
// repositioning between writing and reading a stream.
bool decodeBytes(Decode decode, const std::string& bytes, Image* out, std::string* error) {
    std::FILE* file = tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    bool ok = decode(file, out, error);
    std::fclose(file);
    return ok;
}

std::string encodeBytes(Encode encode, const Image& image) {
    std::FILE* file = tmpfile();
    std::string error;
    EXPECT_TRUE(encode(image, file, &error)) << error;
    // The stream's position gives the encoded length, so it has to be taken before the rewind and
    // relies on the encoder leaving the stream at the end of its output.
    std::string bytes(size_t(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every colour and alpha level, with transparent pixels that still carry a colour.
Image gradient(int w, int h) {
    // Four bytes per pixel, row after row without padding. Alpha is the pixel's index modulo 256,
    // so 37 x 23 = 851 pixels pass through all 256 levels. Pixel 256, at x 34 and y 6, has alpha 0
    // but the colour (238, 78, 36).
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(),
                              {uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t((x + y * w) % 256)});
    return image;
}

} // namespace

TEST(CodecSeamTest, BothDecodersReadTheGamesPicturesToTheSamePixels) {
    const fs::path images = fs::path(gltest::resourcesDir()) / "images";
    if (!fs::is_directory(images)) GTEST_SKIP() << "no resources (build them first)";
    // Counts the PNG files met, not the ones decoded: other files don't advance it, and the 1st,
    // 41st, 81st and so on are decoded.
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(images)) {
        // A spread of the catalogue: backgrounds, buttons, sheets.
        if (entry.path().extension() != ".png" || compared++ % 40 != 0) continue;
        const std::string bytes = readFile(entry.path());
        Image a, b;
        std::string error;
        ASSERT_TRUE(decodeBytes(libpngCodec::decode, bytes, &a, &error)) << entry.path() << ": " << error;
        ASSERT_TRUE(decodeBytes(stbCodec::decode, bytes, &b, &error)) << entry.path() << ": " << error;
        ASSERT_EQ(a.width, b.width) << entry.path();
        ASSERT_EQ(a.height, b.height) << entry.path();
        // Comparing inside EXPECT_TRUE keeps the pixel bytes out of the failure message.
        EXPECT_TRUE(a.rgba == b.rgba) << entry.path() << " decodes to different pixels";
    }
    EXPECT_GT(compared, 10);
}

TEST(CodecSeamTest, EachEncoderWritesWhatTheOtherDecoderReadsBackExactly) {
    const Image original = gradient(37, 23); // odd sizes: no row padding hides a stride fault
    for (const Codec& writer : kCodecs) {
        const std::string bytes = encodeBytes(writer.encode, original);
        // Each writer is also read by its own decoder, which makes four pairs. The match must be
        // exact even where alpha is 0, so no step may premultiply or clear hidden colours.
        for (const Codec& reader : kCodecs) {
            Image back;
            std::string error;
            ASSERT_TRUE(decodeBytes(reader.decode, bytes, &back, &error))
                << writer.name << " -> " << reader.name << ": " << error;
            EXPECT_EQ(back.width, 37);
            EXPECT_EQ(back.height, 23);
            EXPECT_TRUE(back.rgba == original.rgba) << writer.name << " -> " << reader.name;
        }
    }
}

TEST(CodecSeamTest, BothDecodersRefuseWhatIsNotAWholePicture) {
    const std::string good = encodeBytes(libpngCodec::encode, gradient(64, 64));
    std::string badHeader = good;
    // The width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type,
    // highest byte first. The chunk's checksum is not updated, so it no longer matches either.
    badHeader[16] = '\x7f'; // the width's top byte: 2 billion pixels wide
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"text", "this is not a picture at all, only words"},
        {"the signature alone", good.substr(0, 8)},
        {"a picture cut in half", good.substr(0, good.size() / 2)},
        {"a picture far too wide", badHeader},
    };
    for (const Codec& codec : kCodecs) {
        for (const auto& c : cases) {
            Image image;
            std::string error;
            EXPECT_FALSE(decodeBytes(codec.decode, c.bytes, &image, &error))
                << codec.name << " read " << c.what;
            EXPECT_FALSE(error.empty()) << codec.name << " gave no reason for " << c.what;
            // The half picture still has a readable header saying 64 wide, so a decoder may not
            // leave that size in the image when the pixels fail.
            EXPECT_EQ(image.width, 0) << codec.name << " " << c.what;
        }
    }
}

TEST(CodecSeamTest, BothRasterisersLayOutAndDrawTheBundledFaceAlike) {
    const fs::path font = fs::path(gltest::resourcesDir()) / "fonts" / "ComicNeue-Bold.otf";
    if (!fs::exists(font)) GTEST_SKIP() << "the bundled font is not in the resources";
    auto freeType = openFreeTypeFace(font.string());
    auto stb = openStbFace(font.string());
    ASSERT_TRUE(freeType && stb);
    for (int size : {18, 40, 72}) {
        freeType->setPixelSize(size);
        stb->setPixelSize(size);
        EXPECT_NEAR(freeType->ascender(), stb->ascender(), 1) << size;
        EXPECT_NEAR(freeType->lineHeight(), stb->lineHeight(), 1) << size;
        // A difference of 1 per character could add up to 16 over this text. The totals are
        // therefore held to 3, which catches rounding that always leans one way.
        int widthA = 0, widthB = 0;
        for (char32_t cp : std::u32string(U"Coins 40 Wax! éy")) {
            EXPECT_NEAR(freeType->advance(cp), stb->advance(cp), 1) << size << " U+" << unsigned(cp);
            widthA += freeType->advance(cp);
            widthB += stb->advance(cp);
            GlyphBitmap a, b;
            ASSERT_TRUE(freeType->render(cp, &a) && stb->render(cp, &b));
            // The same ink in about the same box: outlines are rasterised differently at the
            // edges, never in a different place.
            EXPECT_NEAR(a.left, b.left, 1) << size << " U+" << unsigned(cp);
            EXPECT_NEAR(a.top, b.top, 1) << size << " U+" << unsigned(cp);
            // Ink is the sum of the coverage values. A space has none in either face, yet render
            // must still succeed for it.
            long inkA = 0, inkB = 0;
            for (uint8_t v : a.coverage)
                inkA += v;
            for (uint8_t v : b.coverage)
                inkB += v;
            // The fixed part of the allowance keeps small glyphs from failing on edge pixels
            // alone: at size 40 it is 1275, the worth of five fully covered pixels, on top of a
            // tenth of the ink.
            EXPECT_NEAR(double(inkA), double(inkB), 0.1 * double(inkA) + 255.0 * size / 8)
                << size << " U+" << unsigned(cp);
        }
        EXPECT_NEAR(widthA, widthB, 3) << size;
    }
    // A face that cannot be opened comes back as a null pointer, which callers have to test before
    // use.
    EXPECT_EQ(openStbFace("/no/such/font.otf"), nullptr);
    EXPECT_EQ(openStbFace(__FILE__), nullptr); // not a font
}
