// SPDX-License-Identifier: MIT
// SDL2 and SDL2_mixer are opened at run time: every function the window and the mixer call must
// be found in the installed libraries, and a library or function that is not there must come
// back as a clear error rather than a crash at the first call.
#include "platform/SdlLibrary.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

TEST(SdlLibrary, TheInstalledLibrariesHaveEveryFunctionTheEngineCalls) {
    std::string error;
    const SdlLibrary* sdl = sdlLibrary(&error);
    ASSERT_NE(sdl, nullptr) << error;
#define SALON_EXPECT_BOUND(name) EXPECT_NE(sdl->name, nullptr) << "SDL_" #name;
    SALON_SDL_FUNCTIONS(SALON_EXPECT_BOUND)
#undef SALON_EXPECT_BOUND
    const MixerLibrary* mix = mixerLibrary(&error);
    ASSERT_NE(mix, nullptr) << error;
#define SALON_EXPECT_BOUND(name) EXPECT_NE(mix->name, nullptr) << "Mix_" #name;
    SALON_MIXER_FUNCTIONS(SALON_EXPECT_BOUND)
#undef SALON_EXPECT_BOUND
    // Opened once: the same table every time.
    EXPECT_EQ(sdlLibrary(&error), sdl);
    // The functions are the library's own: a call works without SDL_Init.
    EXPECT_NE(sdl->getenv("PATH"), nullptr);
}

TEST(SdlLibrary, AMissingLibraryOrFunctionIsAnErrorThatNamesIt) {
    std::string error;
    EXPECT_EQ(openLibrary("libsalon-no-such-library.so.0", &error), nullptr);
    EXPECT_NE(error.find("cannot load libsalon-no-such-library.so.0"), std::string::npos) << error;

    void* sdl = openLibrary(kSdlSoname, &error);
    ASSERT_NE(sdl, nullptr) << error;
    EXPECT_NE(libraryFunction(sdl, kSdlSoname, "SDL_Init", &error), nullptr);
    EXPECT_EQ(libraryFunction(sdl, kSdlSoname, "SDL_NoSuchFunction", &error), nullptr);
    EXPECT_EQ(error, "libSDL2-2.0.so.0 has no SDL_NoSuchFunction (too old a version?)");
}

} // namespace
