// The movie decoder, reached through its plugin as the game does, on the intro
// movie our generator writes and on files it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/video/MoviePlugin.h"
#include "platform/video/WavBytes.h"
#include "support/TempDir.h"

using namespace gr;

namespace {
// Runs the decoder through MoviePlugin::create, the way the game gets it, mostly on the generated
// intro: 640 x 360, 30 pictures a second, 4 s. A test opens a file, then pulls pictures with
// nextFrame until it returns false, or takes the whole sound track at once with decodeSound.
// Broken and cut files have to end in a refusal or an early stop. The last test checks the WAV
// bytes that wavBytes puts around such samples.
const std::filesystem::path kMovie = std::filesystem::path(GUNROAD_GENERATED_ASSETS) / "kestrum.m4v";

// Returns null when the plugin gives no decoder. ASSERT cannot be used in a function that returns
// a value, so the failure is recorded here and each caller stops with an ASSERT of its own.
std::unique_ptr<MovieSource> newDecoder() {
    std::string error;
    std::unique_ptr<MovieSource> d = MoviePlugin::create(error);
    EXPECT_TRUE(d) << error;
    return d;
}

// Share of pixels whose colour is orange (the title) in an RGBA picture.
double orangeShare(const std::vector<std::uint8_t>& rgba) {
    // Steps over four bytes a pixel and ignores alpha. (230, 140, 40) counts; white does not, as
    // its green and blue are too high. The picture needs at least one pixel, since the count is
    // divided by their number.
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] > 200 && rgba[i + 1] > 90 && rgba[i + 1] < 190 && rgba[i + 2] < 80) ++n;
    return static_cast<double>(n) / static_cast<double>(rgba.size() / 4);
}
}  // namespace

TEST(MovieDecoderTest, DecodesEveryPictureOfTheIntroInOrder) {
    auto decoder = newDecoder();
    ASSERT_TRUE(decoder);
    MovieSource& movie = *decoder;
    std::string error;
    ASSERT_TRUE(movie.open(kMovie, error)) << error;
    EXPECT_EQ(movie.width(), 640);
    EXPECT_EQ(movie.height(), 360);
    EXPECT_NEAR(movie.frameRate(), 30.0, 0.01);
    EXPECT_NEAR(movie.duration(), 4.0, 0.1);
    std::vector<std::uint8_t> rgba;
    // last starts below zero so that a first picture at 0 s passes the strictly rising check.
    double seconds = -1.0, last = -1.0;
    int frames = 0;
    // Both start at values that fail the checks below, so a picture that never arrives cannot pass
    // unnoticed.
    double titleOrange = 0.0, firstOrange = 1.0;
    while (movie.nextFrame(rgba, seconds)) {
        // Stops the test here if the size is wrong, since the pixels are read next.
        ASSERT_EQ(rgba.size(), 640u * 360u * 4u);
        EXPECT_GT(seconds, last);
        last = seconds;
        if (frames == 0) firstOrange = orangeShare(rgba);
        if (frames == 75) titleOrange = orangeShare(rgba);  // 2.5 s: the title is up
        ++frames;
    }
    // nextFrame returns false at the end and on a fault alike; the error text tells the two apart.
    EXPECT_TRUE(movie.error().empty()) << movie.error();
    // 4 s at 30 pictures a second.
    EXPECT_EQ(frames, 120);
    EXPECT_LT(firstOrange, 0.001);  // it starts on black
    EXPECT_GT(titleOrange, 0.05);
    EXPECT_FALSE(movie.nextFrame(rgba, seconds));  // stays at its end
}

TEST(MovieDecoderTest, PicturesArriveBottomRowFirst) {
    auto decoder = newDecoder();
    ASSERT_TRUE(decoder);
    MovieSource& movie = *decoder;
    std::string error;
    ASSERT_TRUE(movie.open(kMovie, error)) << error;
    std::vector<std::uint8_t> rgba;
    double seconds = 0.0;
    // 76 calls, so the buffer ends up holding picture 75, the one at 75 / 30 = 2.5 s.
    for (int i = 0; i <= 75; ++i) ASSERT_TRUE(movie.nextFrame(rgba, seconds));
    // At 2.5 s the road (grey, bright centre line) is at the bottom and the dark sky at the top.
    auto brightness = [&](int row) {
        // Adds red, green and blue over the 640 pixels of one row and leaves alpha out. Row 0 is
        // the bottom of the picture.
        long sum = 0;
        for (int x = 0; x < 640; ++x)
            for (int c = 0; c < 3; ++c) sum += rgba[(static_cast<std::size_t>(row) * 640 + x) * 4 + c];
        return sum;
    };
    // Row 20 is near the bottom and row 355 near the top of 360. If the rows came top first, the
    // dark sky would be at row 20 and the comparison would turn round.
    EXPECT_GT(brightness(20), brightness(355));
}

TEST(MovieDecoderTest, TheSoundTrackComesWholeAsStereo) {
    auto decoder = newDecoder();
    ASSERT_TRUE(decoder);
    MovieSource& movie = *decoder;
    std::string error;
    ASSERT_TRUE(movie.open(kMovie, error)) << error;
    ASSERT_TRUE(movie.hasSound());
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(movie.decodeSound(44100, pcm, error)) << error;
    // Left and right samples alternate, so the count is halved before dividing by the rate: 4 s
    // come to 352,800 values.
    const double seconds = static_cast<double>(pcm.size()) / 2.0 / 44100.0;
    EXPECT_NEAR(seconds, 4.0, 0.1);
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 10000);  // the boom under the title
    // Resampled on request.
    std::vector<std::int16_t> low;
    ASSERT_TRUE(movie.decodeSound(22050, low, error)) << error;
    // Half the rate gives half the samples, about 176,400, for the same 4 s.
    EXPECT_NEAR(static_cast<double>(low.size()) / 2.0 / 22050.0, 4.0, 0.1);
}

TEST(MovieDecoderTest, RefusesFilesItCannotPlayWithAReason) {
    test::TempDir dir;
    std::string garbage(20000, '\0');
    // Noise by arithmetic, the same on every run: i = 1 gives 7919 >> 3 = 989, of which the low
    // byte 221 is kept.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919u) >> 3);
    struct Case {
        const char* name;
        std::string content;
        bool write;
    };
    for (const Case& c : {Case{"missing.m4v", "", false}, Case{"empty.m4v", "", true}, Case{"noise.m4v", garbage, true},
                          Case{"text.m4v", "this is not a movie", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = dir / c.name;
        // The flag separates a file that is not there from one that is there but empty; both have
        // the same content in the table.
        if (c.write) dir.write(c.name, c.content);
        auto decoder = newDecoder();
        ASSERT_TRUE(decoder);
        MovieSource& movie = *decoder;
        std::string error;
        EXPECT_FALSE(movie.open(file, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(movie.isOpen());
        std::vector<std::uint8_t> rgba;
        double s = 0.0;
        // After a failed open, asking for a picture must be harmless and give nothing.
        EXPECT_FALSE(movie.nextFrame(rgba, s));
    }
}

TEST(MovieDecoderTest, ACutFileEndsEarlyWithoutCrashing) {
    test::TempDir dir;
    std::ifstream in(kMovie, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure the intro was really read; otherwise the cut file would be empty and the test
    // would show little.
    ASSERT_GT(bytes.size(), 10000u);
    // The container's index sits at the end of the file or the start; a cut keeps the start.
    auto cut = dir.write("cut.m4v", bytes.substr(0, bytes.size() / 2));
    auto decoder = newDecoder();
    ASSERT_TRUE(decoder);
    MovieSource& movie = *decoder;
    std::string error;
    // Both outcomes are allowed: a refusal with a reason, or an opening followed by fewer pictures
    // than the whole movie has.
    if (!movie.open(cut, error)) {
        EXPECT_FALSE(error.empty());  // refused at once: fine
        return;
    }
    std::vector<std::uint8_t> rgba;
    double s = 0.0;
    // The loop below also stops at 1000 pictures, so a decoder that never reports its end fails
    // the check instead of hanging the test.
    int frames = 0;
    while (movie.nextFrame(rgba, s) && frames < 1000) ++frames;
    EXPECT_LT(frames, 120);
}

TEST(WavBytesTest, TheSamplesSitBehindAPcmHeader) {
    // Holds both ends of the 16-bit range and a negative number, where a mistake in sign or byte
    // order would show.
    std::vector<std::int16_t> pcm = {1, -2, 300, -32768, 32767, 0};
    std::vector<std::uint8_t> w = wavBytes(pcm, 44100);
    // 44 bytes of header and two for each of the six samples: 56.
    ASSERT_EQ(w.size(), 44u + pcm.size() * 2);
    EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(w[22], 2);                                       // stereo
    // Numbers are stored low byte first: 68 + 172 x 256 = 44100.
    EXPECT_EQ(w[24] | (w[25] << 8) | (w[26] << 16), 44100);    // rate
    EXPECT_EQ(w[34], 16);                                      // bits
    // The fourth sample starts 6 bytes into the data. Its bytes 0x00 and 0x80 make 0x8000, which
    // is -32768 as a signed 16-bit value.
    EXPECT_EQ(static_cast<std::int16_t>(w[44 + 6] | (w[44 + 7] << 8)), -32768);
}
