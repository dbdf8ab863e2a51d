/*
 * Turns float samples into the bytes of a 16-bit PCM WAV file in memory, and separately writes
 * finished byte buffers to disk. The encoder appends header fields and samples in turn through
 * small little-endian helpers, so the order of the calls is the layout of the file. The disk
 * writer knows nothing of audio, which lets the picture tools use it for PNG bytes as well.
 */
#include "assetgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gr::assetgen {

namespace {

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void tag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Sound& s) {
    constexpr std::uint32_t kHeader = 44;  // RIFF + fmt + data headers of a plain PCM file
    auto dataBytes = static_cast<std::uint32_t>(s.samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(kHeader + dataBytes);
    tag(b, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 22050 mono samples make 44100 data bytes, so
    // 44136 is stored.
    put32(b, kHeader - 8 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<std::uint32_t>(s.channels));
    put32(b, static_cast<std::uint32_t>(s.rate));
    put32(b, static_cast<std::uint32_t>(s.rate * s.channels * 2));
    put16(b, static_cast<std::uint32_t>(s.channels * 2));
    put16(b, 16);
    tag(b, "data");
    put32(b, dataBytes);
    for (float x : s.samples) {
        // NaN would pass through clamp, so non-finite samples become silence before the conversion
        // to integer.
        float c = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
        auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        put16(b, static_cast<std::uint16_t>(v));
    }
    return b;
}

bool writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    // The error code is dropped because a missing folder makes the open below fail, which is
    // reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "write failed: " + file.string();
        return false;
    }
    return true;
}

}  // namespace gr::assetgen
