// Writes the soldiers' radio calls: gen_voices ESPEAK_NG OUTPUT_DIR
#include <cstdio>

#include "assetgen/Voices.h"

using namespace gr::assetgen;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_voices ESPEAK_NG OUTPUT_DIR\n");
        return 2;
    }
    // The seed goes up by one per line, so results repeat from run to run; inserting a line shifts
    // the seeds of those after it.
    std::uint64_t seed = 900;
    for (const VoiceLine& line : voiceLines()) {
        std::vector<std::uint8_t> spoken;
        Sound speech;
        std::string error;
        // Decoding runs only if speaking succeeded, so the shared error string holds the reason
        // from the step that failed.
        if (!speak(argv[1], line, spoken, error) || !decodeWav(spoken, speech, error)) {
            std::fprintf(stderr, "gen_voices: %s: %s\n", line.path, error.c_str());
            return 1;
        }
        if (!writeBytes(std::filesystem::path(argv[2]) / (std::string(line.path) + ".wav"), encodeWav(radioVoice(speech, seed++)), error)) {
            std::fprintf(stderr, "gen_voices: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("gen_voices: %zu radio calls\n", voiceLines().size());
    return 0;
}
