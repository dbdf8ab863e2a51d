/*
 * Turns short lines of text into radio calls in three steps whose outputs feed one another. speak
 * runs an external speech program and collects the WAV bytes it prints, decodeWav turns those
 * bytes into mono float samples, and radioVoice trims, filters and distorts them and adds noise
 * bursts at both ends. The first two report failure through a bool and an error text; the steps
 * share no mutable state.
 */
#include "assetgen/Voices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assetgen/Dsp.h"
#include "assetgen/Rng.h"

extern char** environ;

namespace gr::assetgen {

const std::vector<VoiceLine>& voiceLines() {
    static const std::vector<VoiceLine> lines = {
        {"sounds/snd_military_CoverMe", "Cover me!", 30, 165},
        {"sounds/snd_military_DoOrLeft", "Door on the left!", 34, 170},
        {"sounds/snd_military_GetDown", "Get down!", 28, 160},
        {"sounds/snd_military_GoGoGo", "Go! Go! Go!", 32, 190},
        {"sounds/snd_military_TargetAngage", "Target engaged!", 30, 165},
        {"sounds/snd_military_TheyEverywhere", "They're everywhere!", 36, 175},
        {"sounds/snd_military_letsfight", "Let's fight!", 26, 160},
    };
    return lines;
}

// If the program can't be started, wav keeps its old content; if it starts but fails, wav holds
// whatever bytes arrived.
bool speak(const std::string& espeak, const VoiceLine& line, std::vector<std::uint8_t>& wav, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string pitch = std::to_string(line.pitch), speed = std::to_string(line.speed);
    std::vector<std::string> args = {espeak, "-v", "en-us+m3", "-p", pitch, "-s", speed, "-a", "180", "--stdout", line.text};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn call
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does no PATH search and returns the error number itself, hence strerror(rc)
    // rather than errno.
    int rc = posix_spawn(&pid, espeak.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still holds a write end, read would never see end of file and the loop
    // below would hang.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = "cannot run " + espeak + ": " + std::strerror(rc);
        return false;
    }
    wav.clear();
    std::uint8_t buf[8192];
    // Drain the pipe before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) wav.insert(wav.end(), buf, buf + n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = espeak + " failed for \"" + line.text + "\"";
        return false;
    }
    return true;
}

bool decodeWav(const std::vector<std::uint8_t>& b, Sound& out, std::string& error) {
    // Little-endian reads without a bounds check, so callers test the size first; bytes 0x22 0x56
    // give 0x5622 = 22050.
    auto u16 = [&](std::size_t i) { return static_cast<std::uint32_t>(b[i] | b[i + 1] << 8); };
    auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    for (std::size_t i = 12; i + 8 <= b.size();) {
        std::uint32_t size = u32(i + 4);
        // The last field read ends at i + 23, hence the i + 24 test. This chunk must precede
        // "data", or bits is still 0 and the file is rejected.
        if (std::memcmp(&b[i], "fmt ", 4) == 0 && i + 24 <= b.size()) {
            channels = static_cast<int>(u16(i + 10));
            out.rate = static_cast<int>(u32(i + 12));
            bits = static_cast<int>(u16(i + 22));
        } else if (std::memcmp(&b[i], "data", 4) == 0) {
            if (bits != 16 || channels != 1) {
                error = "expected 16-bit mono PCM";
                return false;
            }
            std::size_t start = i + 8, end = std::min<std::size_t>(b.size(), start + size);  // a stream writes a huge size
            out.channels = 1;
            out.samples.clear();
            // An odd trailing byte is dropped. Dividing by 32768 maps -32768 to -1 and 16384 to
            // 0.5.
            for (std::size_t k = start; k + 1 < end; k += 2)
                out.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(k))) / 32768.0f);
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        i += 8 + size + (size & 1u);
    }
    error = "WAV file without data";
    return false;
}

// Wholly silent speech leaves first == last, so the result is just the lead and tail noise.
Sound radioVoice(const Sound& speech, std::uint64_t seed) {
    const auto sr = static_cast<float>(speech.rate);
    const float lead = 0.12f, tail = 0.16f;  // squelch before and after the words
    // Trim espeak's silence so the call starts at once.
    std::size_t first = 0, last = speech.samples.size();
    while (first < last && std::abs(speech.samples[first]) < 0.01f) ++first;
    while (last > first && std::abs(speech.samples[last - 1]) < 0.01f) --last;

    Sound out;
    out.rate = speech.rate;
    out.channels = 1;
    auto leadN = static_cast<std::size_t>(lead * sr), tailN = static_cast<std::size_t>(tail * sr);
    out.samples.assign(leadN + (last - first) + tailN, 0.0f);

    // Each filter carries state between samples, so every stage of the cascade needs its own
    // object.
    Biquad hp1 = Biquad::highpass(420.0f, 0.7f, sr), hp2 = Biquad::highpass(420.0f, 0.7f, sr);
    Biquad lp1 = Biquad::lowpass(2700.0f, 0.7f, sr), lp2 = Biquad::lowpass(2700.0f, 0.7f, sr);
    Biquad hissBand = Biquad::bandpass(2200.0f, 0.5f, sr);
    Rng rng(seed);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        float x = i >= leadN && i - leadN < last - first ? speech.samples[first + i - leadN] : 0.0f;
        x = lp2.process(lp1.process(hp2.process(hp1.process(x))));
        // Dividing by tanh(4) keeps full scale at 1 while quiet parts are lifted: 0.1 becomes
        // about 0.38.
        x = std::tanh(4.0f * x) / std::tanh(4.0f);  // an overdriven handset
        float t = static_cast<float>(i) / sr;
        float end = static_cast<float>(out.samples.size()) / sr;
        float hiss = hissBand.process(rng.signedUnit());
        float squelch = 0.0f;
        // The opening burst rises over 5 ms, then fades linearly to nothing as the words begin;
        // halfway, at 0.06 s, it is 0.25. The closing one holds 0.55 between 10 ms ramps.
        if (t < lead) squelch = 0.5f * std::min(1.0f, t / 0.005f) * (1.0f - t / lead);
        if (t > end - tail) squelch = 0.55f * std::min(1.0f, (t - (end - tail)) / 0.01f) * std::min(1.0f, (end - t) / 0.01f);
        out.samples[i] = 0.75f * x + hiss * (0.06f + squelch);
    }
    normalize(out.samples, 0.9f);
    fadeEnds(out.samples, out.rate, 1, 0.002f, 0.005f);
    return out;
}

}  // namespace gr::assetgen
