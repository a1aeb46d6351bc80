// SPDX-License-Identifier: MIT
// SDL2 and SDL2_mixer, opened the first time the window or the sound device is wanted rather than
// when the program starts. Between them they bring some sixty shared objects (X11, Wayland,
// PulseAudio, ALSA, the mixer's decoders and what those need) whose loading and relocation was a
// fifth of the launch, and which a headless run never uses. The program does not link them: the
// window and the mixer call SDL only through these tables, which the headers' own declarations
// type, so a function whose signature changes fails to compile here rather than at run time.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <string>

namespace engine {

// The SDL2 functions the engine uses, by their names without the "SDL_" prefix.
#define SALON_SDL_FUNCTIONS(X)                                                                               \
    X(Init)                                                                                                  \
    X(InitSubSystem)                                                                                         \
    X(QuitSubSystem)                                                                                         \
    X(Quit)                                                                                                  \
    X(GetError)                                                                                              \
    X(SetHint)                                                                                               \
    X(getenv)                                                                                                \
    X(strcasestr)                                                                                            \
    X(GetCurrentVideoDriver)                                                                                 \
    X(GL_SetAttribute)                                                                                       \
    X(GL_CreateContext)                                                                                      \
    X(GL_DeleteContext)                                                                                      \
    X(GL_MakeCurrent)                                                                                        \
    X(GL_SetSwapInterval)                                                                                    \
    X(GL_GetDrawableSize)                                                                                    \
    X(GL_SwapWindow)                                                                                         \
    X(CreateWindow)                                                                                          \
    X(DestroyWindow)                                                                                         \
    X(GetWindowSize)                                                                                         \
    X(SetWindowSize)                                                                                         \
    X(SetWindowMinimumSize)                                                                                  \
    X(GetWindowFlags)                                                                                        \
    X(SetWindowFullscreen)                                                                                   \
    X(SetWindowIcon)                                                                                         \
    X(GetWindowDisplayIndex)                                                                                 \
    X(GetDisplayUsableBounds)                                                                                \
    X(CreateRGBSurfaceWithFormatFrom)                                                                        \
    X(FreeSurface)                                                                                           \
    X(PollEvent)                                                                                             \
    X(Delay)

// The SDL2_mixer functions, by their names without the "Mix_" prefix.
#define SALON_MIXER_FUNCTIONS(X)                                                                             \
    X(Init)                                                                                                  \
    X(Quit)                                                                                                  \
    X(OpenAudio)                                                                                             \
    X(CloseAudio)                                                                                            \
    X(AllocateChannels)                                                                                      \
    X(ReserveChannels)                                                                                       \
    X(LoadWAV)                                                                                               \
    X(FreeChunk)                                                                                             \
    X(PlayChannel)                                                                                           \
    X(FadeInChannel)                                                                                         \
    X(FadeOutChannel)                                                                                        \
    X(HaltChannel)                                                                                           \
    X(Playing)                                                                                               \
    X(Volume)                                                                                                \
    X(Pause)                                                                                                 \
    X(Resume)

struct SdlLibrary {
#define SALON_SDL_SLOT(name) decltype(&::SDL_##name) name = nullptr;
    SALON_SDL_FUNCTIONS(SALON_SDL_SLOT)
#undef SALON_SDL_SLOT
};

struct MixerLibrary {
#define SALON_MIXER_SLOT(name) decltype(&::Mix_##name) name = nullptr;
    SALON_MIXER_FUNCTIONS(SALON_MIXER_SLOT)
#undef SALON_MIXER_SLOT
};

// The sonames opened: the ones the runtime packages (libsdl2-2.0-0, libsdl2-mixer-2.0-0) install.
inline constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";
inline constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

// SDL2, opened on the first call and kept for the rest of the run; null, with *error naming the
// library or the first function it lacks, when it cannot be used (and on every later call alike).
const SdlLibrary* sdlLibrary(std::string* error);
// SDL2_mixer (which needs SDL2, opened with it), the same way.
const MixerLibrary* mixerLibrary(std::string* error);

// The two steps under them. openLibrary opens soname with RTLD_NOW (every function resolved at
// once, so that a broken install fails here, not in the middle of a frame) and RTLD_LOCAL (its
// symbols stay its own and are not searched by libraries opened later), and keeps it open for the
// rest of the run; null, with *error saying why. libraryFunction finds one function in it; null,
// with *error naming the function, when the library lacks it.
void* openLibrary(const char* soname, std::string* error);
void* libraryFunction(void* library, const char* soname, const char* name, std::string* error);

} // namespace engine
