// SPDX-License-Identifier: MIT
#include "platform/SdlLibrary.h"

#include <dlfcn.h>

namespace engine {

// Opens SDL2 and SDL2_mixer at run time and hands out tables of their functions. A getter asks for
// a static record; the first request opens the library, looks up the listed functions by their
// prefixed names and stores each address in the slot of that name. The outcome, good or bad, stays
// in the record, so later calls repeat it. The mixer's record needs SDL2's to have succeeded.
void* openLibrary(const char* soname, std::string* error) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *error = std::string("cannot load ") + soname + " (" + (why ? why : "no reason given") + ")";
    }
    return library;
}

void* libraryFunction(void* library, const char* soname, const char* name, std::string* error) {
    dlerror();
    void* function = dlsym(library, name);
    if (!function) *error = std::string(soname) + " has no " + name + " (too old a version?)";
    return function;
}

namespace {

// Fills one slot; false when the library lacks the function.
template <typename F>
bool bind(void* library, const char* soname, const std::string& name, F* slot, std::string* error) {
    *slot = reinterpret_cast<F>(libraryFunction(library, soname, name.c_str(), error));
    return *slot != nullptr;
}

// ok turns true only after the last slot is filled, so the getter never hands out a partly filled
// table; until then error holds the first failure.
struct LoadedSdl {
    SdlLibrary functions;
    std::string error;
    bool ok = false;
};

struct LoadedMixer {
    MixerLibrary functions;
    std::string error;
    bool ok = false;
};

const LoadedSdl& loadedSdl() {
    static const LoadedSdl loaded = [] {
        LoadedSdl l;
        void* library = openLibrary(kSdlSoname, &l.error);
        if (!library) return l;
// For Init this looks up SDL_Init and fills functions.Init. The return leaves the whole lambda, so
// the first function missing ends the search.
#define SALON_SDL_BIND(name)                                                                                 \
    if (!bind(library, kSdlSoname, std::string("SDL_") + #name, &l.functions.name, &l.error)) return l;
        SALON_SDL_FUNCTIONS(SALON_SDL_BIND)
#undef SALON_SDL_BIND
        l.ok = true;
        return l;
    }();
    return loaded;
}

const LoadedMixer& loadedMixer() {
    static const LoadedMixer loaded = [] {
        LoadedMixer l;
        // The mixer's own dependency on SDL2 finds the copy opened here.
        if (!loadedSdl().ok) {
            l.error = loadedSdl().error;
            return l;
        }
        void* library = openLibrary(kMixerSoname, &l.error);
        if (!library) return l;
#define SALON_MIXER_BIND(name)                                                                               \
    if (!bind(library, kMixerSoname, std::string("Mix_") + #name, &l.functions.name, &l.error)) return l;
        SALON_MIXER_FUNCTIONS(SALON_MIXER_BIND)
#undef SALON_MIXER_BIND
        l.ok = true;
        return l;
    }();
    return loaded;
}

} // namespace

const SdlLibrary* sdlLibrary(std::string* error) {
    const LoadedSdl& l = loadedSdl();
    // Written on failure alone, when the pointer must not be null; on success the caller's string
    // keeps its old text.
    if (!l.ok) *error = l.error;
    return l.ok ? &l.functions : nullptr;
}

const MixerLibrary* mixerLibrary(std::string* error) {
    const LoadedMixer& l = loadedMixer();
    if (!l.ok) *error = l.error;
    return l.ok ? &l.functions : nullptr;
}

} // namespace engine
