// What the asset generators wrote at build time: every clip and picture is
// there, is a valid WAV or PNG of the expected shape, and is exactly what the
// generator code makes again now (the build is reproducible byte for byte).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assetgen/Music.h"
#include "assetgen/Songs.h"
#include "assetgen/Sounds.h"
#include "assetgen/Textures.h"
#include "assetgen/Voices.h"
#include "platform/audio/ClipInfo.h"

using namespace gr;
using namespace gr::assetgen;

namespace {

// Asset paths such as "sounds/snd_bg1" are relative to this folder and carry no extension; the
// tests add .wav or .png.
const std::filesystem::path kGenerated = GUNROAD_GENERATED_ASSETS;

// A file that cannot be opened gives an empty vector, not an error, so the callers' format checks
// are what reject it.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores numbers with the highest byte first: 0, 0, 2, 0 is 512. The casts come before the
// shifts because a byte would otherwise be promoted to a signed int.
std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Width and height from a PNG's IHDR; false when the file is not a PNG.
bool pngSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum). The size is tested first so the comparisons and the reads at 16 and 20 stay
    // inside the data.
    if (b.size() < 33 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0) return false;
    w = static_cast<int>(be32(&b[16]));
    h = static_cast<int>(be32(&b[20]));
    // The closing chunk has no data, so its type sits 8 bytes before the end, ahead of the 4-byte
    // checksum. A file cut short fails here.
    return std::memcmp(&b[b.size() - 8], "IEND", 4) == 0;
}

}  // namespace

TEST(GeneratedSounds, EveryClipIsThereValidAndReproducible) {
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(soundAssets().empty());
    for (const SoundAsset& a : soundAssets()) {
        std::filesystem::path file = kGenerated / (std::string(a.path) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::vector<std::uint8_t> bytes = readAll(file);
        double seconds = 0.0;
        std::string error;
        ASSERT_TRUE(readClipLength(bytes, seconds, error)) << a.path << ": " << error;
        EXPECT_GT(seconds, 0.05) << a.path;
        EXPECT_LT(seconds, 40.0) << a.path;
        Sound again = a.make();
        EXPECT_NEAR(again.seconds(), seconds, 1e-6) << a.path;
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not both byte arrays.
        // Changing a generator without rebuilding the assets fails here.
        EXPECT_TRUE(bytes == encodeWav(again)) << a.path << " differs from what its generator makes now";
        // The peak is taken over every channel of the newly made sound; the byte comparison above
        // ties it to the file.
        float peak = 0.0f;
        for (float x : again.samples) peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.3f) << a.path << " is too quiet";
        EXPECT_LE(peak, 1.0f) << a.path << " clips";
    }
}

TEST(GeneratedSounds, LoopsJoinWithoutAClick) {
    for (const SoundAsset& a : soundAssets()) {
        if (!a.loop) continue;
        Sound s = a.make();
        const auto ch = static_cast<std::size_t>(s.channels);
        // Samples of the channels are interleaved, so a frame is one sample per channel: 88200
        // samples in two channels are 44100 frames. Indexing with f * ch then follows the first
        // channel only.
        const std::size_t frames = s.samples.size() / ch;
        // The jump from the last frame back to the first is no larger than the clip's own steps.
        float largestStep = 0.0f;
        for (std::size_t f = 1; f < frames; ++f)
            largestStep = std::max(largestStep, std::abs(s.samples[f * ch] - s.samples[(f - 1) * ch]));
        // If the clip's steepest step is 0.2, a jump of 0.2 at the wrap passes and 0.21 fails.
        float seam = std::abs(s.samples[0] - s.samples[(frames - 1) * ch]);
        EXPECT_LE(seam, largestStep) << a.path;
    }
}

// Measures the written files against the song data: first the length, then whether the loudness
// pattern repeats from bar to bar.
TEST(GeneratedSounds, MusicIsWholeBarsOfItsTempoWithABeat) {
    struct Case {
        const char* path;
        Song (*song)();
    };
    const Case cases[] = {{"sounds/snd_bg1", songHighwayFury}, {"sounds/snd_bg2", songNeonConvoy}, {"sounds/snd_bg3", songBreakneck},
                          {"sounds/snd_menu", songMenuTheme}};
    for (const Case& c : cases) {
        Song song = c.song();
        double seconds = 0.0;
        std::string error;
        ASSERT_TRUE(readClipLength(readAll(kGenerated / (std::string(c.path) + ".wav")), seconds, error)) << c.path;
        // Four beats to a bar: 16 bars at 120 beats per minute are 16 * 4 * 60 / 120 = 32 seconds.
        EXPECT_NEAR(seconds, song.bars * 4 * 60.0 / song.bpm, 1e-3) << c.path;
        EXPECT_GE(song.tracks.size(), 6u) << c.path << ": drums, bass, harmony and a melody";
        // A beat, not noise: the loudness of each sixteenth repeats a bar later (noise would not correlate at all).
        std::vector<std::uint8_t> bytes = readAll(kGenerated / (std::string(c.path) + ".wav"));
        const std::size_t kHeader = 44;  // our WAV writer's fixed header; 16-bit stereo follows
        // A frame is 4 bytes, the left sample first with its low byte leading. The cast to 16 bits
        // restores the sign: bytes 0x00, 0x80 become -32768, or -1.0.
        auto left = [&](std::size_t frame) {
            std::size_t at = kHeader + frame * 4;
            return static_cast<double>(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8)) / 32768.0;
        };
        // Kept as a fraction, since at 120 beats per minute it is 5512.5 frames; rounding it would
        // let the slices drift away from the beat over the song.
        const double sixteenth = 60.0 / song.bpm * 44100 / 4;
        const std::size_t frames = (bytes.size() - kHeader) / 4;
        std::vector<double> energy;
        // Only whole sixteenths are measured; a shorter remainder at the end is dropped.
        for (double at = 0; at + sixteenth <= static_cast<double>(frames); at += sixteenth) {
            double e = 0;
            for (auto i = static_cast<std::size_t>(at); i < static_cast<std::size_t>(at + sixteenth); ++i) e += left(i) * left(i);
            energy.push_back(e);
        }
        // Compares the loudness with itself shifted by lag slices, wrapping at the end so that the
        // last bar meets the first. Subtracting the mean keeps the overall volume out of it. 1 is
        // a perfect repeat and values near 0 mean no relation.
        auto correlation = [&](std::size_t lag) {
            double mean = 0;
            for (double e : energy) mean += e;
            mean /= static_cast<double>(energy.size());
            double num = 0, den = 0;
            for (std::size_t i = 0; i < energy.size(); ++i) {
                num += (energy[i] - mean) * (energy[(i + lag) % energy.size()] - mean);
                den += (energy[i] - mean) * (energy[i] - mean);
            }
            return num / den;
        };
        // 16 sixteenths are one bar.
        EXPECT_GT(correlation(16), 0.5) << c.path;
        // A shift of 3 serves as the contrast, so a pattern that resembles itself at any shift
        // does not count as a beat: 0.9 against 0.3 passes, 0.9 against 0.5 does not.
        EXPECT_GT(correlation(16), correlation(3) + 0.5) << c.path;
    }
}

// Speaks each line again with the espeak-ng program and applies the radio effect, so the result
// has to match the file byte for byte.
TEST(GeneratedSounds, RadioCallsAreSpokenAndReproducible) {
    std::uint64_t seed = 900;  // the generator's seeds, in line order
    for (const VoiceLine& line : voiceLines()) {
        std::filesystem::path file = kGenerated / (std::string(line.path) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::vector<std::uint8_t> bytes = readAll(file);
        double seconds = 0.0;
        std::string error;
        ASSERT_TRUE(readClipLength(bytes, seconds, error)) << line.path << ": " << error;
        EXPECT_GT(seconds, 0.5) << line.path;
        EXPECT_LT(seconds, 3.0) << line.path;
        std::vector<std::uint8_t> spoken;
        Sound speech;
        ASSERT_TRUE(speak(GUNROAD_ESPEAK_NG, line, spoken, error)) << error;
        ASSERT_TRUE(decodeWav(spoken, speech, error)) << error;
        // The seed goes by position, 900 for the first line and 901 for the second, so inserting
        // or reordering lines changes the expected bytes of those after it.
        EXPECT_TRUE(bytes == encodeWav(radioVoice(speech, seed++))) << line.path << " differs from what its generator makes now";
    }
}

// The names are listed by hand, independent of the generators' lists: a clip dropped or renamed
// there passes the other tests but fails here.
TEST(GeneratedSounds, EverySoundTheGameNamesExists) {
    const char* named[] = {"snd_bg1", "snd_bg2", "snd_bg3", "snd_btnclick", "snd_collect_coin", "snd_collect_ammo", "snd_collect_nitro",
                           "snd_collect_jumbo", "snd_military_CoverMe", "snd_military_DoOrLeft", "snd_military_GetDown",
                           "snd_military_GoGoGo", "snd_military_TargetAngage", "snd_military_TheyEverywhere", "snd_military_letsfight",
                           "snd_military_alarm"};
    for (const char* n : named) EXPECT_TRUE(std::filesystem::exists(kGenerated / "sounds" / (std::string(n) + ".wav"))) << n;
}

TEST(GeneratedPictures, EveryPictureIsThereValidAndReproducible) {
    std::vector<TextureAsset> all = textureAssets();
    // begin and end come from two separate calls, so splashAssets must return a reference to one
    // lasting container.
    all.insert(all.end(), splashAssets().begin(), splashAssets().end());
    for (const TextureAsset& a : all) {
        std::filesystem::path file = kGenerated / (std::string(a.path) + ".png");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::vector<std::uint8_t> bytes = readAll(file);
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(bytes, w, h)) << a.path << " is not a PNG";
        EXPECT_EQ(w, a.width) << a.path;
        EXPECT_EQ(h, a.height) << a.path;
        Image img = a.make(a.width, a.height);
        EXPECT_TRUE(bytes == encodePng(img)) << a.path << " differs from what its generator makes now";
        // Not blank: some pixels differ from the first one.
        bool varied = std::any_of(img.pixels.begin(), img.pixels.end(), [&](const glm::vec4& p) {
            // The differences are added up: 0.04 in each of the three channels makes 0.12 and
            // counts as varied, 0.03 makes 0.09 and does not.
            return std::abs(p.x - img.pixels[0].x) + std::abs(p.y - img.pixels[0].y) + std::abs(p.w - img.pixels[0].w) > 0.1f;
        });
        EXPECT_TRUE(varied) << a.path;
    }
}

// Only pictures marked as tiling are checked, and only where the right edge meets the left.
TEST(GeneratedPictures, TilingTexturesRepeatWithoutASeam) {
    for (const TextureAsset& a : textureAssets()) {
        if (!a.tiles) continue;
        Image img = a.make(a.width, a.height);
        auto diff = [](const glm::vec4& p, const glm::vec4& q) { return std::abs(p.x - q.x) + std::abs(p.y - q.y) + std::abs(p.z - q.z); };
        // The step across the wrap (last column to first) is like any step inside the picture.
        double inside = 0.0, across = 0.0;
        // Both sums run over all rows: one for the step between the two middle columns, one for
        // the step across the wrap.
        for (int y = 0; y < img.height; ++y) {
            inside += diff(img.at(img.width / 2, y), img.at(img.width / 2 - 1, y));
            across += diff(img.at(0, y), img.at(img.width - 1, y));
        }
        // The added 1.0 leaves room for pictures whose middle columns are equal, where twice the
        // inside sum is 0. An inside sum of 10 allows anything below 21 across.
        EXPECT_LT(across, inside * 2.0 + 1.0) << a.path;
    }
}

TEST(GeneratedPictures, SplashPicturesCoverTheScreenShapesTheSplashChoosesBetween) {
    // The splash picks the picture for aspect <= 1.5, for 1.6..1.7, and for the rest (1.55, 16:9 and wider).
    auto band = [](float a) { return a <= 1.5f ? 0 : (a >= 1.6f && a <= 1.7f ? 1 : 2); };
    // The order matters, as entry i is compared with splash asset i.
    const std::pair<const char*, int> expected[] = {
        {"textures/splash/splash_3x2", 0}, {"textures/splash/splash_5x3", 1}, {"textures/splash/splash_16x9", 2}};
    // Fatal, because the loop indexes three entries.
    ASSERT_EQ(splashAssets().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TextureAsset& a = splashAssets()[i];
        EXPECT_STREQ(a.path, expected[i].first);
        // The real proportions decide, not the file name: 3:2 is 1.5 and falls in band 0, 5:3 is
        // about 1.67 in band 1, 16:9 about 1.78 in band 2.
        EXPECT_EQ(band(static_cast<float>(a.width) / static_cast<float>(a.height)), expected[i].second) << a.path;
    }
    // These check the band rule itself at its edges: 1.5 still belongs to the first band, while
    // 1.55 lies between the first two and falls to the last.
    EXPECT_EQ(band(1.5f), 0);
    EXPECT_EQ(band(1.55f), 2);
    EXPECT_EQ(band(16.0f / 9.0f), 2);
}
