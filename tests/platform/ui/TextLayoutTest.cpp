// Text: the CJK font found through fontconfig, every glyph of the game's
// English and Chinese texts present, glyphs rastered once and cached, lines
// broken where they should be.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"
#include "support/QuietLogTest.h"

using namespace gr;

namespace {

class TextLayoutTest : public test::QuietLogTest {
protected:
    // Throws when there is no font, because gtest's ASSERT macros need a function that returns
    // void. The exception fails the test before a null pointer is used.
    static Font& font(int px = 32) {
        Font* f = FontLibrary::get("", px);
        if (!f) throw std::runtime_error("no font");
        return *f;
    }
};

}  // namespace

TEST_F(TextLayoutTest, TheDefaultFontIsTheCjkOneFromFontconfig) {
    int index = -1;
    std::string family;
    // index and family are filled in by the call. The family is then compared with that of the
    // font opened for an empty name, which ties the default lookup to the same typeface.
    const std::string file = FontLibrary::findFile(FontLibrary::kDefaultFamily, index, family);
    ASSERT_FALSE(file.empty()) << "fontconfig has no WenQuanYi Micro Hei (Debian package fonts-wqy-microhei)";
    EXPECT_NE(family.find("WenQuanYi"), std::string::npos) << family;
    EXPECT_EQ(font().family(), family);
}

TEST_F(TextLayoutTest, EnglishAndChineseTextsHaveEveryGlyph) {
    // The newlines inside these texts are code points too, so provides() has to accept them as
    // well as the visible characters.
    const char* texts[] = {
        "Loading...", "Purchase Ammo", "Ooops!!!\n\nYou don't have\n\nenough cash", "Tap To Skip", "Resistance: 100",
        "Stop!!! Who are you? Go away from here... \nthis place is for fighters only...", "0123456789 .,:;!?'\"-+()%$",
        "加载中", "购买弹药", "哎呀！你的现金不够", "距离 1.25 公里  现金 300", "开火", "点击跳过", "暂停 继续 重新开始 主菜单",
        "卡车选择 解锁 免费现金", "声音 语言 英文 中文 排行榜",
    };
    Font& f = font();
    for (const char* t : texts) {
        // Utf8::next moves i past each character it reads and returns false at the end of the
        // text, which ends the loop.
        std::size_t i = 0;
        char32_t cp = 0;
        while (Utf8::next(t, i, cp)) EXPECT_TRUE(f.provides(cp)) << "U+" << std::hex << static_cast<unsigned>(cp) << " in \"" << t << "\"";
    }
    EXPECT_FALSE(Log::contains("has no glyph"));
}

TEST_F(TextLayoutTest, GlyphsAreRasteredOnceAndReused) {
    // No other test in this file uses size 41, so none of them has already put these glyphs into
    // the atlas.
    Font& f = font(41);
    TextBlock a, b;
    TextLayout::layout("现金 300 cash", f, 0.0f, TextAlign::UpperLeft, 1.0f, a);
    GlyphAtlas& atlas = GlyphAtlas::get();
    // Read after the first layout, which may add glyphs. From here on an unchanged version means
    // that no pixels were written.
    const auto version = atlas.texture()->version();
    TextLayout::layout("现金 300 cash", f, 0.0f, TextAlign::UpperLeft, 1.0f, b);
    EXPECT_EQ(atlas.texture()->version(), version) << "the second layout adds nothing to the atlas";
    ASSERT_EQ(a.quads.size(), b.quads.size());
    for (std::size_t i = 0; i < a.quads.size(); ++i) EXPECT_EQ(a.quads[i].uvMin, b.quads[i].uvMin);
    // Two Chinese characters, three digits and four letters make nine.
    EXPECT_EQ(a.quads.size(), 9u) << "one quad per visible character, none for spaces";
    EXPECT_TRUE(a.complete);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesSpacesAndBetweenChineseCharacters) {
    Font& f = font(20);
    TextBlock block;
    TextLayout::layout("Ooops!!!\n\nYou don't have\n\nenough cash", f, 0.0f, TextAlign::UpperLeft, 1.0f, block);
    // "Ooops!!!", an empty line, "You don't have", another empty line and "enough cash".
    EXPECT_EQ(block.lines, 5) << "empty lines count";
    EXPECT_NEAR(block.size.y, 5.0f * static_cast<float>(f.lineSkip()), 1e-3f);

    // A width of 0 turns wrapping off, so this measures the bare word. Taking limits from measured
    // widths keeps the test independent of the font's exact metrics.
    TextLayout::layout("enough", f, 0.0f, TextAlign::UpperLeft, 1.0f, block);
    const float word = block.size.x;
    // One and a half words of room: a second word never fits beside the first, so each gets its
    // own line. The check below allows one pixel for glyph edges.
    TextLayout::layout("enough enough enough", f, word * 1.5f, TextAlign::UpperLeft, 1.0f, block);
    EXPECT_EQ(block.lines, 3) << "a word that does not fit moves down whole";
    for (const GlyphQuad& q : block.quads) EXPECT_LE(q.max.x, word * 1.5f + 1.0f);

    TextLayout::layout("你的现金不够", f, 0.0f, TextAlign::UpperLeft, 1.0f, block);
    const float six = block.size.x;
    // 0.55 of six characters is room for about 3.3, so they split three and three. Exactly half
    // would leave the result to rounding.
    TextLayout::layout("你的现金不够", f, six * 0.55f, TextAlign::UpperLeft, 1.0f, block);
    EXPECT_EQ(block.lines, 2) << "Chinese breaks between any two characters";
    EXPECT_EQ(block.quads.size(), 6u);
}

TEST_F(TextLayoutTest, AlignmentCentresEachLineInTheWidth) {
    Font& f = font(24);
    TextBlock left, centre;
    TextLayout::layout("ab\nabcdef", f, 400.0f, TextAlign::UpperLeft, 1.0f, left);
    TextLayout::layout("ab\nabcdef", f, 400.0f, TextAlign::UpperCenter, 1.0f, centre);
    ASSERT_EQ(left.quads.size(), centre.quads.size());
    // Quad 0 is the "a" of "ab" and quad 2 the "a" of "abcdef", as the newline makes no quad.
    // Centring moves a line by half of its unused width, so the short line moves more.
    const float shortShift = centre.quads[0].min.x - left.quads[0].min.x;
    const float longShift = centre.quads[2].min.x - left.quads[2].min.x;
    EXPECT_GT(shortShift, longShift) << "the shorter line moves further in";
    EXPECT_NEAR(centre.size.x, 400.0f, 1e-3f);
}

TEST_F(TextLayoutTest, BrokenUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string want;
    };
    // The first literal is split before "b" because a hex escape takes every hex digit that
    // follows, and "\xADb" would be read as one escape. In the broken continuation case "(" cannot
    // continue the character begun by E4, so it is kept and read as itself.
    const Case cases[] = {
        {"a\xE4\xB8\xAD" "b", U"a中b"},
        {"\xFF", U"\uFFFD"},
        {"\xE4\xB8", U"\uFFFD"},            // cut short
        {"\xE4(b", U"\uFFFD(b"},            // broken continuation: resume at the breaking byte
        {"\xC0\xAF", U"\uFFFD"},            // over-long encoding of '/'
        {"\xED\xA0\x80", U"\uFFFD"},        // a UTF-16 surrogate
    };
    // Comparing whole decoded strings also catches too many replacement characters: the three
    // surrogate bytes, for example, must give one, not three.
    for (const Case& c : cases) {
        std::u32string got;
        std::size_t i = 0;
        char32_t cp;
        while (Utf8::next(c.bytes, i, cp)) got.push_back(cp);
        EXPECT_EQ(got, c.want);
    }
    TextBlock block;
    TextLayout::layout("\xFF\xFE broken", font(), 0.0f, TextAlign::UpperLeft, 1.0f, block);  // draws boxes, no crash
    EXPECT_GT(block.quads.size(), 0u);
}

TEST_F(TextLayoutTest, AnUnknownFontFallsBackToTheDefaultWithALogLine) {
    Font* f = FontLibrary::get("No Such Typeface Anywhere", 30);
    ASSERT_TRUE(f);
    EXPECT_TRUE(Log::contains("TEXT: font 'No Such Typeface Anywhere' not found; using"));
    EXPECT_TRUE(f->provides(U'中')) << "the stand-in still has Chinese";
    // Clearing the log leaves only what the next call writes. That call asks for size 31 instead
    // of 30, so the notice must be held back for the name, not just for a font and size already
    // loaded.
    Log::clearRecent();
    FontLibrary::get("No Such Typeface Anywhere", 31);
    EXPECT_FALSE(Log::contains("not found")) << "said once";
}
