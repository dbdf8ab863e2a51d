// The browser build's float and double std::to_chars / std::from_chars
// (src/platform/web/compat/charconv) give what the desktop's library gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/web/compat/charconv"

namespace {

// Compares the project's own float and double conversions with the standard library of the machine
// the tests run on, which serves as the reference. ours() and theirs() turn one value into text
// both ways, and the tests expect equal strings. For reading, both parsers get the same text and
// must agree on error code and value, and for double also on where they stopped.
template <class T>
std::string ours(T v) {
    char buf[128];
    auto [end, ec] = gunroad_charconv::toChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc()) << v;
    return std::string(buf, end);
}

template <class T>
std::string theirs(T v) {
    char buf[128];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

}  // namespace

TEST(CompatCharconv, ToCharsWritesTheShortestTextAsTheDesktopLibraryDoes) {
    // Picks the awkward spots: both zeros, whose sign must survive, values around the change
    // between plain and exponent notation, the ends of the double range, and 0.30000000000000004,
    // which needs 17 digits.
    const double table[] = {0.0,  -0.0,   1.0,    -1.0,   0.1,   0.25,  100.0, 1200.0, 1e6,   1e7,    123456.0, 0.001,
                            1e-4, 1e-5,   12.5,   3.14159, 1e21, 1e22,  1e300, 5e-324, 2.5e-8, 1.0 / 3.0, 299792458.0,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 0.30000000000000004};
    for (double v : table) EXPECT_EQ(ours(v), theirs(v)) << v;
    for (double v : table) EXPECT_EQ(ours(static_cast<float>(v)), theirs(static_cast<float>(v))) << v;
    // A fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Reaches below 1.2e-38, where floats lose precision and the shortest text gets harder to
    // find.
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        // Stops at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_EQ(ours(v), theirs(v)) << v;
        ASSERT_EQ(ours(static_cast<float>(v)), theirs(static_cast<float>(v))) << v;
    }
}

TEST(CompatCharconv, ToCharsSaysWhenTheBufferIsTooSmall) {
    char buf[3];
    // The text needs six characters and three are there. The returned pointer must then be the end
    // of the buffer.
    auto r = gunroad_charconv::toChars(buf, buf + sizeof buf, 1234.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(CompatCharconv, FromCharsReadsWhatTheDesktopLibraryReads) {
    // Many entries are read in part or not at all: "3.14xyz" stops after four characters, "1e+"
    // after the 1, and a leading plus sign or blank is refused.
    const char* table[] = {"0",     "-0",   "1.5",   "-2.25e3", "1e-5", ".5",    "5.",      "3.14xyz", "1e",  "1e+",  "1e+2x",
                           "inf",   "-INF", "infinity", "nan",  "nan(1)", "",    "-",       "+1",      " 1",  "x1",   ".",
                           "1e400", "1e-400", "0x10", "12.5e-1"};
    for (const char* s : table) {
        const std::string text(s);
        // Both start at the same odd value, so when a text is refused the comparison also shows
        // whether the result was left alone.
        double a = -7.0, b = -7.0;
        auto ra = gunroad_charconv::fromChars(text.data(), text.data() + text.size(), a);
        auto rb = std::from_chars(text.data(), text.data() + text.size(), b);
        EXPECT_EQ(ra.ec, rb.ec) << '"' << s << '"';
        EXPECT_EQ(ra.ptr - text.data(), rb.ptr - text.data()) << '"' << s << '"';
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(b)) {
            EXPECT_TRUE(std::isnan(a)) << s;
        } else {
            EXPECT_EQ(a, b) << '"' << s << '"';
        }
        // The same texts again for float, whose narrower range is a separate case for 1e400 and
        // 1e-400.
        float fa = -7.0f, fb = -7.0f;
        auto rfa = gunroad_charconv::fromChars(text.data(), text.data() + text.size(), fa);
        auto rfb = std::from_chars(text.data(), text.data() + text.size(), fb);
        EXPECT_EQ(rfa.ec, rfb.ec) << '"' << s << '"';
        if (!std::isnan(fb)) {
            EXPECT_EQ(fa, fb) << '"' << s << '"';
        }
    }
}
