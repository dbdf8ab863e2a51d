/*
 * Places glyph quads in one walk over the text, moving a pen along the line and remembering the
 * last place it may break. Each finished line is kept as a range of quads with its width.
 * Alignment is a second pass, because the widest line is known only at the end.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace gr {

namespace {

struct Line {
    std::size_t first = 0, last = 0;  // quads [first, last)
    float width = 0.0f;
};

}  // namespace

void TextLayout::layout(std::string_view text, Font& font, float wrapWidth, TextAlign align, float lineSpacing, TextBlock& out) {
    out.quads.clear();
    out.complete = true;
    static thread_local std::vector<Line> lines;  // reused: layout runs on the main thread only
    lines.clear();
    // A spacing of zero or less counts as 1; a skip of 24 with spacing 1.5 gives 36.
    const float lineHeight = static_cast<float>(font.lineSkip()) * (lineSpacing > 0.0f ? lineSpacing : 1.0f);

    float penX = 0.0f;
    float lineTop = 0.0f;
    Line line;
    char32_t prev = 0;
    // The last place the line may break: quad index and pen position after the space.
    std::size_t breakQuad = 0;
    float breakPen = -1.0f;

    auto newLine = [&](std::size_t firstOfNext, float penAtBreak) {
        line.last = firstOfNext;
        line.width = penAtBreak;
        lines.push_back(line);
        line = Line{};
        line.first = firstOfNext;
        lineTop += lineHeight;
        // Negative means the new line has no break place yet.
        breakPen = -1.0f;
        prev = 0;
    };

    std::size_t i = 0;
    char32_t cp = 0;
    while (Utf8::next(text, i, cp)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            newLine(out.quads.size(), penX);
            penX = 0.0f;
            continue;
        }
        const Glyph& g = font.glyph(cp);
        // The glyph still advances the pen and gets its quad, so the block is measured the same
        // while it waits.
        if (!g.inAtlas) out.complete = false;
        float kern = font.kerning(prev, cp);
        float advance = g.advance + kern;
        const bool space = cp == ' ' || cp == '\t' || cp == 0x3000;
        // Spaces never wrap, they run past the edge. A line must already hold a quad, so a glyph
        // wider than wrapWidth is placed and not pushed down again and again.
        if (wrapWidth > 0.0f && !space && penX + advance > wrapWidth && out.quads.size() > line.first) {
            if (Utf8::isCjk(cp) || breakPen < 0.0f) {
                // Break before this character.
                newLine(out.quads.size(), penX);
                penX = 0.0f;
                kern = 0.0f;
                advance = g.advance;
            } else {
                // Move the word after the last space down to the next line.
                const float shift = breakPen;
                newLine(breakQuad, breakPen);
                for (std::size_t q = breakQuad; q < out.quads.size(); ++q) {
                    out.quads[q].min.x -= shift;
                    out.quads[q].max.x -= shift;
                    out.quads[q].min.y += lineHeight;
                    out.quads[q].max.y += lineHeight;
                }
                penX -= shift;
                // The moved text keeps its spacing; trailing spaces of the old line are not counted.
            }
        }
        if (g.width > 0) {
            GlyphQuad q;
            q.min = {penX + kern + static_cast<float>(g.offsetX), lineTop + static_cast<float>(g.offsetY)};
            q.max = q.min + glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height));
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            out.quads.push_back(q);
        }
        penX += advance;
        if (space) {
            breakQuad = out.quads.size();
            breakPen = penX;
        } else if (Utf8::isCjk(cp)) {
            breakQuad = out.quads.size();  // a line may also break after a CJK character
            breakPen = penX;
        }
        prev = cp;
    }
    // The last line has no break to close it, so it is added here; an empty text therefore counts
    // as one line.
    line.last = out.quads.size();
    line.width = penX;
    lines.push_back(line);

    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float boxWidth = std::max(wrapWidth, widest);
    const float ax = alignX(align);
    for (const Line& l : lines) {
        const float dx = (boxWidth - l.width) * ax;
        if (dx == 0.0f) continue;
        for (std::size_t q = l.first; q < l.last; ++q) {
            out.quads[q].min.x += dx;
            out.quads[q].max.x += dx;
        }
    }
    out.lines = static_cast<int>(lines.size());
    out.size = {boxWidth, lineHeight * static_cast<float>(lines.size())};
}

}  // namespace gr
