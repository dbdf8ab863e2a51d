#pragma once
// 16-bit PCM WAV files from float samples in [-1, 1] (interleaved when stereo).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gr::assetgen {

struct Sound {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;  // interleaved
    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

std::vector<std::uint8_t> encodeWav(const Sound& sound);

// Writes the bytes, creating folders; false with a reason.
bool writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace gr::assetgen
