#pragma once
// Decoded samples wrapped as the bytes of a WAV file: what the audio system loads.

#include <cstdint>
#include <vector>

namespace gr {

// 16-bit interleaved stereo at `rate`, behind a PCM header.
std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& stereo, int rate);

}  // namespace gr
