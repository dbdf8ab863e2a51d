#pragma once
// The intro movie's pictures and sound: a short title sequence (the studio
// name on black, then the game's title slamming in over a road stripe, then a
// fade to black). Frames and samples are pure functions of time, so the movie
// is the same on every build; gen_movie encodes them.

#include <vector>

#include "assetgen/Png.h"

namespace gr::assetgen {

struct MovieSpec {
    static constexpr int kWidth = 640;        // small: it is scaled to the screen, and software decoding stays cheap
    static constexpr int kHeight = 360;
    static constexpr int kFps = 30;
    static constexpr float kSeconds = 4.0f;   // short: players watch it at every start
    static constexpr int kSampleRate = 44100;
    static int frameCount() { return static_cast<int>(kSeconds * kFps); }
};

// The picture at time t (seconds), kWidth x kHeight, opaque.
void movieFrame(Image& img, float t);
// The whole sound track, stereo interleaved, in [-1, 1].
std::vector<float> movieSound();

}  // namespace gr::assetgen
