/*
 * Builds a WAV file in memory: a fixed 44-byte header, then the samples, each number written low
 * byte first whatever the machine's own order.
 */
#include "platform/video/WavBytes.h"

#include <cstring>

namespace gr {

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& stereo, int rate) {
    const std::uint32_t data = static_cast<std::uint32_t>(stereo.size() * 2);
    std::vector<std::uint8_t> w(44 + data);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        w[at] = static_cast<std::uint8_t>(v);
        w[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    std::memcpy(w.data(), "RIFF", 4);
    // The size leaves out the 8 bytes up to its own end: 44 - 8 = 36, plus the samples.
    put32(4, 36 + data);
    std::memcpy(w.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 2);
    put32(24, static_cast<std::uint32_t>(rate));
    // Bytes per second: two channels of two bytes are 4 per frame, so 44100 Hz gives 176400.
    put32(28, static_cast<std::uint32_t>(rate) * 4);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(w.data() + 36, "data", 4);
    put32(40, data);
    // Samples little-endian, as WAV keeps them.
    for (std::size_t i = 0; i < stereo.size(); ++i) put16(44 + i * 2, static_cast<std::uint16_t>(stereo[i]));
    return w;
}

}  // namespace gr
