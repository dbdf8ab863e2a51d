// Clip lengths read from the files themselves, WAV and Ogg Vorbis, and the
// reasons given for files that are neither.
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestScene.h"
#include "assetgen/Wav.h"
#include "platform/audio/ClipInfo.h"

using namespace gr;
using gr::testing::ogg;

namespace {

// A frame is one sample per channel, so the length is frames / rate whatever the channel count.
std::vector<std::uint8_t> wav(int rate, int channels, std::size_t frames) {
    assetgen::Sound s;
    s.rate = rate;
    s.channels = channels;
    s.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    return assetgen::encodeWav(s);
}

}  // namespace

TEST(ClipInfo, LengthsOfWellFormedFiles) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        double seconds;
    };
    // The stereo row would read 6 s if samples were taken for frames. A file without frames is
    // valid and lasts 0 s, unlike an empty file. For Ogg the last granule counts: 96000 / 48000 =
    // 2 s.
    const Case cases[] = {
        {"mono 22 kHz", wav(22050, 1, 11025), 0.5},
        {"stereo 44.1 kHz", wav(44100, 2, 44100 * 3), 3.0},
        {"one frame", wav(8000, 1, 1), 1.0 / 8000},
        {"no frames", wav(22050, 1, 0), 0.0},
        {"ogg 48 kHz", ogg(48000, 96000), 2.0},
        {"ogg 44.1 kHz", ogg(44100, 22050), 0.5},
    };
    for (const Case& c : cases) {
        // Starts at an impossible length, so a reader that succeeds without setting it fails even
        // the row that expects 0.
        double s = -1.0;
        std::string error;
        EXPECT_TRUE(readClipLength(c.bytes, s, error)) << c.what << ": " << error;
        EXPECT_NEAR(s, c.seconds, 1e-9) << c.what;
    }
}

TEST(ClipInfo, BadFilesGiveReasons) {
    std::vector<std::uint8_t> truncatedOgg = ogg(44100, 100);
    // 20 bytes end inside the page header, which is 27 bytes before its segment table.
    truncatedOgg.resize(20);
    std::vector<std::uint8_t> zeroRate = ogg(0, 100);
    std::vector<std::uint8_t> notVorbis = ogg(44100, 100);
    // The page takes 28 bytes ahead of the packet and the packet type one more, so byte 29 is the
    // "v" of "vorbis".
    std::memcpy(&notVorbis[29], "opus", 4);
    const std::string text = "hello, this is text";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "empty file"},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end()), "neither a WAV nor an Ogg Vorbis file"},
        {"truncated ogg", truncatedOgg, "truncated Ogg page"},
        {"ogg rate 0", zeroRate, "sample rate of 0"},
        {"ogg not vorbis", notVorbis, "without a Vorbis identification header"},
    };
    for (const Case& c : cases) {
        double s = 0.0;
        std::string error;
        EXPECT_FALSE(readClipLength(c.bytes, s, error)) << c.what;
        // Only part of the message is matched, leaving its wording free around the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::vector<std::uint8_t> cut = wav(22050, 1, 100);
    cut.resize(30);  // a WAV header that ends inside the fmt chunk
    double s = 0.0;
    std::string error;
    EXPECT_FALSE(readClipLength(cut, s, error));
    // Any reason will do here, as long as there is one.
    EXPECT_FALSE(error.empty());
}
