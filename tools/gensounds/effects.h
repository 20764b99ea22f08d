#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio.h"

namespace gensounds {

// A short sound effect: its file name and how to render it.
struct SoundEffect {
    std::string fileName;
    std::function<StereoBuffer()> render;
};

// The five effects: success burst, failure burst, confirm, refuse or close, day advance.
std::vector<SoundEffect> SoundEffects();

}  // namespace gensounds
