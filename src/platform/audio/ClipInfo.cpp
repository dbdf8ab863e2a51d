/*
 * Works out how many seconds a sound file lasts from its bytes alone. The leading bytes pick the
 * format. A WAV is then decoded by SDL and its data size divided by the bytes per second, while an
 * Ogg Vorbis stream takes the sample rate from its first page and the sample count from its last.
 * On failure the caller gets false and a reason in error, and seconds keeps its old value.
 */
#include "platform/audio/ClipInfo.h"

#include <SDL.h>

#include <cstring>

namespace gr {

namespace {

// Puts the number together byte by byte, so neither alignment nor the host's byte order matters:
// 44 AC 00 00 gives 44100.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t le64(const std::uint8_t* p) { return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32; }

constexpr std::size_t kOggPageHeader = 27;  // fixed part of an Ogg page header, before its segment table

bool wavLength(const std::vector<std::uint8_t>& bytes, double& seconds, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    // Only the length and the spec are needed, so the decoded samples are freed at once.
    SDL_FreeWAV(buffer);
    double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
        error = "WAV file without a sample rate";
        return false;
    }
    // Example: 176400 bytes of 16-bit stereo at 44100 Hz are 176400 / 4 / 44100 = 1 second.
    seconds = static_cast<double>(length) / frameBytes / spec.freq;
    return true;
}

bool oggLength(const std::vector<std::uint8_t>& b, double& seconds, std::string& error) {
    // First page: the Vorbis identification packet carries the sample rate.
    if (b.size() < kOggPageHeader) {
        error = "truncated Ogg page";
        return false;
    }
    std::size_t segments = b[26];
    std::size_t data = kOggPageHeader + segments;
    // The 16 bytes reach to the end of the sample rate, which is read from data + 12 below.
    if (b.size() < data + 16 || b[data] != 1 || std::memcmp(&b[data + 1], "vorbis", 6) != 0) {
        error = "Ogg stream without a Vorbis identification header";
        return false;
    }
    std::uint32_t rate = le32(&b[data + 12]);
    if (rate == 0) {
        error = "Ogg Vorbis stream with a sample rate of 0";
        return false;
    }
    // Last page: its granule position counts the samples of the whole stream.
    for (std::size_t i = b.size() - kOggPageHeader + 1; i-- > 0;) {
        // The search runs backwards from the last place where a whole page header fits, so the
        // granule read at i + 6 stays inside the file.
        if (std::memcmp(&b[i], "OggS", 4) != 0 || b[i + 4] != 0) continue;
        std::uint64_t granule = le64(&b[i + 6]);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        seconds = static_cast<double>(granule) / rate;
        return true;
    }
    error = "Ogg stream without a final page";
    return false;
}

}  // namespace

ClipFormat sniffClipFormat(const std::uint8_t* data, std::size_t size) {
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) return ClipFormat::Wav;
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return ClipFormat::OggVorbis;
    return ClipFormat::Unknown;
}

bool readClipLength(const std::vector<std::uint8_t>& bytes, double& seconds, std::string& error) {
    switch (sniffClipFormat(bytes.data(), bytes.size())) {
        case ClipFormat::Wav: return wavLength(bytes, seconds, error);
        case ClipFormat::OggVorbis: return oggLength(bytes, seconds, error);
        case ClipFormat::Unknown: break;
    }
    error = bytes.empty() ? "empty file" : "neither a WAV nor an Ogg Vorbis file";
    return false;
}

}  // namespace gr
