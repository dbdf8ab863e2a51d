#pragma once
// A sound clip, loaded once by resource path ("sounds/snd_btnclick") and kept
// by the audio system for the rest of the run.

#include <string>

struct Mix_Chunk;

namespace gr {

struct AudioClip {
    std::string path;            // the resource path it was asked for
    double length = 0.0;         // seconds, read from the file itself (the same with or without a device)
    Mix_Chunk* chunk = nullptr;  // decoded for the device; null when there is none
};

}  // namespace gr
