#pragma once
// The soldiers' radio calls: espeak-ng speaks each line, our code turns it into
// a radio transmission (narrow band, overdriven, hiss, squelch at both ends).

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Wav.h"

namespace gr::assetgen {

struct VoiceLine {
    const char* path;   // "sounds/snd_military_GoGoGo"
    const char* text;
    int pitch;          // espeak-ng -p, 0..99
    int speed;          // espeak-ng -s, words per minute
};

const std::vector<VoiceLine>& voiceLines();

// espeak-ng's WAV of a line (run without a shell); false with a reason.
bool speak(const std::string& espeak, const VoiceLine& line, std::vector<std::uint8_t>& wav, std::string& error);
// 16-bit PCM WAV bytes to float samples (a streamed file's unknown data length is allowed).
bool decodeWav(const std::vector<std::uint8_t>& bytes, Sound& out, std::string& error);
// Speech to a radio call, deterministic for a seed.
Sound radioVoice(const Sound& speech, std::uint64_t seed);

}  // namespace gr::assetgen
