// SPDX-License-Identifier: MIT
// Reading back the pictures the generator wrote, for the suites that check how they fit their
// screens: from $SALON_RESOURCES/images, else Resources/images beside the test.
#pragma once

#include "engine/Textures.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

inline std::string generatedImagesDir() {
    const char* dir = std::getenv("SALON_RESOURCES");
    return std::string(dir && *dir ? dir : "Resources") + "/images/";
}

// The picture, or nothing and a test failure naming it.
inline std::optional<engine::Image> loadGenerated(const std::string& name) {
    std::string error;
    std::optional<engine::Image> image = engine::Image::loadPng(generatedImagesDir() + name, &error);
    if (!image) ADD_FAILURE() << name << ": " << error;
    return image;
}
