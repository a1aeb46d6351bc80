// SPDX-License-Identifier: MIT
// Small pictures that a paint-surface test draws itself, pixel by pixel, into a resource
// directory of its own, so that every expected pixel can be worked out by hand. While one
// lives the game loads pictures from there; the tree's resources come back afterwards.
#pragma once

#include "engine/Files.h"
#include "engine/Textures.h"
#include "support/GameHarness.h"
#include "support/PixelImages.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

class PaintPictures {
public:
    using PixelFn = std::function<engine::Color4B(int x, int yFromTop)>;

    explicit PaintPictures(const std::string& dataDir) : root(std::filesystem::path(dataDir) / "pictures") {
        std::filesystem::create_directories(root / "images");
        engine::FileUtils::instance().setResourceRoot(root.string());
        engine::FileUtils::instance().setSearchPaths({"images"});
    }
    ~PaintPictures() {
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setResourceRoot(GameHarness::resourcesDir());
        engine::FileUtils::instance().setSearchPaths({"fonts", "images"});
    }
    PaintPictures(const PaintPictures&) = delete;
    PaintPictures& operator=(const PaintPictures&) = delete;

    // Straight (not premultiplied) RGBA, as a PNG holds it.
    void write(const std::string& name, int w, int h, const PixelFn& fn) {
        engine::Image image = salontest::makeImage(w, h, fn);
        std::string error;
        ASSERT_TRUE(image.savePng((root / "images" / name).string(), &error)) << error;
        // The cache keeps pictures by name: the next use must see this one.
        engine::TextureCache::instance().removeAllTextures();
    }
    void solid(const std::string& name, int w, int h, engine::Color4B c) {
        write(name, w, h, [c](int, int) { return c; });
    }

private:
    std::filesystem::path root;
};

// Channels within `tolerance` of each other (GL rounds premultiplied values either way).
inline ::testing::AssertionResult nearColor(engine::Color4B got, engine::Color4B want, int tolerance = 2) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", " << int(got.a)
               << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ", "
               << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}
