// SPDX-License-Identifier: MIT
// Helpers for the engine's pixel tests: one headless GL context for the test program, scratch
// directories, and small pictures written by the tests themselves.
#pragma once

#include "engine/Base.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Textures.h"
#include "support/PixelImages.h"
#include "support/StoreFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gltest {

// The context is made on first use and kept for the program: making one is the slow part.
inline engine::HeadlessPlatform* platform() {
    static std::unique_ptr<engine::HeadlessPlatform> p;
    static std::string error;
    if (!p && error.empty()) {
        p = engine::HeadlessPlatform::create(80, 128, &error);
        if (!p && error.empty()) error = "unknown error";
    }
    if (!p) ADD_FAILURE() << "headless GL context: " << error;
    return p.get();
}

// The build tree's resources: $SALON_RESOURCES, else a Resources directory beside or above the
// test program.
inline std::string resourcesDir() {
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
        if (std::filesystem::is_directory(dir / "Resources", ec)) return (dir / "Resources").string();
    return "Resources";
}

using salontest::TempDir;

// A pixel test on the shared context: quiet log, pictures looked up only in a scratch directory
// of the test's own, and no texture kept from one test to the next. A fixture that overrides
// SetUp calls this one first and stops if it failed.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(platform(), nullptr);
        engine::setLogToStderr(false);
        engine::FileUtils::instance().setResourceRoot(dir_.path());
        engine::FileUtils::instance().setSearchPaths({});
    }
    void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }

    TempDir dir_;
};

using salontest::makeImage;

inline engine::Image solidImage(int w, int h, engine::Color4B c) {
    return makeImage(w, h, [c](int, int) { return c; });
}

// Channels equal within tolerance.
inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 1) {
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

} // namespace gltest
