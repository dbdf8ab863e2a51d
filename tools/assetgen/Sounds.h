#pragma once
// Every synthesized clip of the game, by resource path ("sounds/snd_collect_coin";
// the file is <path>.wav under the generated assets).

#include <vector>

#include "assetgen/Wav.h"

namespace gr::assetgen {

struct SoundAsset {
    const char* path;
    Sound (*make)();
    bool loop;  // made to repeat without a seam
};

const std::vector<SoundAsset>& soundAssets();

}  // namespace gr::assetgen
