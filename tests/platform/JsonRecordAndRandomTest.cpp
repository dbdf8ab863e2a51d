// Flat JSON records and the seeded random numbers.
#include <gtest/gtest.h>

#include "platform/core/JsonRecord.h"
#include "platform/core/Random.h"

using namespace gr;

// Reads a flat JSON record, writes it back and tries inputs that must be refused; then draws from
// two Random objects with one seed in step and compares each pair. The two halves share no state.
TEST(JsonRecordTest, ReadsAndWritesFlatRecordsAndRefusesOthers) {
    nlohmann::json r;
    std::string err;
    ASSERT_TRUE(parseFlatRecord(R"({"launguageName":"Chinese_txt.json"})", r, err));
    EXPECT_EQ(r["launguageName"], "Chinese_txt.json");
    EXPECT_EQ(writeFlatRecord(r), R"({"launguageName":"Chinese_txt.json"})");
    struct Case {
        const char* text;
        const char* error;
    };
    // The nested object is valid JSON, refused because a value must be plain; the last number is
    // beyond the range of a double.
    const Case bad[] = {{"", "malformed JSON"}, {"[1]", "expected a JSON object"}, {R"({"a": {"b": 1}})", "not a plain value"},
                        {R"({"a": "b")", "malformed JSON"}, {R"({"launguageName": 6e77777777})", "malformed JSON"}};
    for (const Case& c : bad) {
        nlohmann::json keep = {{"x", 1}};
        EXPECT_FALSE(parseFlatRecord(c.text, keep, err)) << c.text;
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_EQ(keep, nlohmann::json({{"x", 1}})) << "untouched on failure";
    }
}

TEST(RandomTest, IntegersAreHalfOpenFloatsClosedAndSeedsRepeat) {
    Random a(42), b(42);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 10000; ++i) {
        int v = a.range(1, 4);
        EXPECT_EQ(v, b.range(1, 4));
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 4);
        sawLo |= v == 1;
        sawHi |= v == 3;
        float f = a.range(0.0f, 0.05f);
        EXPECT_EQ(f, b.range(0.0f, 0.05f));
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 0.05f);
        float u = a.value();
        // The draw is thrown away, but b must advance as a did or the next comparison would fail.
        b.value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    // With 10000 draws, 1 and 3 must both turn up, so the range does not stop short of either end.
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(a.range(3.0f, 3.0f), 3.0f);
}
