// SPDX-License-Identifier: MIT
// Every sound the game plays, by the name its table uses, and how each is made.
#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

enum class Kind {
    EFFECT, // once, from silence to silence
    LOOP,   // a stroke's loop: repeats seamlessly
    MUSIC,  // a music loop: repeats seamlessly, quieter than the effects
};

struct Sound {
    std::string name;
    Kind kind;
    std::function<Buffer()> make; // the samples at kRate, before the loudness is set
};

const std::vector<Sound>& sounds();

} // namespace soundgen
