#pragma once
// Every generated picture of the game by resource path ("textures/road/road_level1";
// the file is <path>.png under the generated assets).

#include <vector>

#include "assetgen/Png.h"

namespace gr::assetgen {

struct TextureAsset {
    const char* path;
    int width, height;
    Image (*make)(int width, int height);
    bool tiles;  // repeats without a seam
};

const std::vector<TextureAsset>& textureAssets();  // roads, grounds, skies, sprites, HUD icons
const std::vector<TextureAsset>& splashAssets();   // the splash pictures, one per screen shape

}  // namespace gr::assetgen
