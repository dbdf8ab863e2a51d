// Writes the game's synthesized sound clips: gen_sounds OUTPUT_DIR
#include <chrono>
#include <cstdio>

#include "assetgen/Sounds.h"

using namespace gr::assetgen;

// Builds, encodes and writes one clip at a time, so only one is held here at once; the first
// failure ends the run with 1 and leaves earlier clips on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTPUT_DIR\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    for (const SoundAsset& a : soundAssets()) {
        std::vector<std::uint8_t> wav = encodeWav(a.make());
        std::string error;
        if (!writeBytes(std::filesystem::path(argv[1]) / (std::string(a.path) + ".wav"), wav, error)) {
            std::fprintf(stderr, "gen_sounds: %s\n", error.c_str());
            return 1;
        }
        // Counts whole files, headers included; the summary divides by 1e6, so its MB are decimal.
        bytes += wav.size();
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("gen_sounds: %zu clips, %.1f MB in %.2f s\n", soundAssets().size(), static_cast<double>(bytes) / 1e6, s);
    return 0;
}
