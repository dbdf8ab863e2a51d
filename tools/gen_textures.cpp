// Writes the game's pictures: gen_textures textures|splash OUTPUT_DIR
#include <chrono>
#include <cstdio>
#include <cstring>

#include "assetgen/Textures.h"
#include "assetgen/Wav.h"

using namespace gr::assetgen;

int main(int argc, char** argv) {
    // Both accepted modes are checked here, so the choice below can treat whatever isn't "splash"
    // as "textures".
    if (argc != 3 || (std::strcmp(argv[1], "textures") != 0 && std::strcmp(argv[1], "splash") != 0)) {
        std::fprintf(stderr, "usage: gen_textures textures|splash OUTPUT_DIR\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    const auto& assets = std::strcmp(argv[1], "splash") == 0 ? splashAssets() : textureAssets();
    for (const TextureAsset& a : assets) {
        std::string error;
        // Each picture is drawn at the size listed in its asset entry, then encoded and written
        // before the next one starts. A failed write returns 1, and pictures already written
        // remain.
        if (!writeBytes(std::filesystem::path(argv[2]) / (std::string(a.path) + ".png"), encodePng(a.make(a.width, a.height)), error)) {
            std::fprintf(stderr, "gen_textures: %s\n", error.c_str());
            return 1;
        }
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("gen_textures: %zu %s pictures in %.2f s\n", assets.size(), argv[1], s);
    return 0;
}
