#pragma once
// A headless engine over a folder of test clips, with an audio system.

#include <filesystem>
#include <memory>
#include <string>

#include "assetgen/Wav.h"
#include "platform/audio/AudioDeviceOpener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace gr::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Writes a silent mono clip of `seconds` at 22050 Hz (frames rounded to whole samples).
inline void writeClip(const std::filesystem::path& root, const std::string& path, double seconds, int channels = 1) {
    assetgen::Sound s;
    s.rate = 22050;
    s.channels = channels;
    s.samples.assign(static_cast<std::size_t>(seconds * s.rate) * static_cast<std::size_t>(channels), 0.1f);
    std::string error;
    assetgen::writeBytes(root / (path + ".wav"), assetgen::encodeWav(s), error);
}

// An Ogg page (CRC left zero: lengths do not need it) holding one packet.
inline void oggPage(std::vector<std::uint8_t>& out, std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
    const std::uint8_t head[6] = {'O', 'g', 'g', 'S', 0, 0};
    out.insert(out.end(), head, head + 6);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    for (int i = 0; i < 12; ++i) out.push_back(0);  // serial, sequence, CRC
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

inline std::vector<std::uint8_t> ogg(std::uint32_t rate, std::uint64_t lastGranule) {
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    id.resize(30, 0);
    std::vector<std::uint8_t> out;
    oggPage(out, 0, id);
    oggPage(out, lastGranule / 2, std::vector<std::uint8_t>(40, 0x55));
    oggPage(out, lastGranule, std::vector<std::uint8_t>(40, 0x55));
    return out;
}

struct AudioWorld {
    std::filesystem::path root;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;

    // `clips` are written before the resources index the folder.
    // `opening`: a device opened ahead, as the app does, taken over by the audio system.
    explicit AudioWorld(const std::vector<std::pair<std::string, double>>& clips, bool device = false,
                        AudioDeviceOpener* opening = nullptr);
    ~AudioWorld();

    AudioSource& source(const std::string& clip, const std::string& name = "src");
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kFrame);
    }
};

}  // namespace gr::testing
