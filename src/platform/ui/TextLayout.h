#pragma once
// Lays a text out in lines of glyph quads. Coordinates are pixels from the top
// left of the text block, y down. Lines break at "\n", and (when a width is
// given) before a word or a CJK character that would overflow it. The output
// vectors are reused: laying out the same text again allocates nothing.

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Fields.h"

namespace gr {

class Font;

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
constexpr auto enumMembers(TextAlign*) {
    return std::array{EnumMember{"upperLeft", 0},   EnumMember{"upperCenter", 1}, EnumMember{"upperRight", 2},
                      EnumMember{"middleLeft", 3},  EnumMember{"middleCenter", 4}, EnumMember{"middleRight", 5},
                      EnumMember{"lowerLeft", 6},   EnumMember{"lowerCenter", 7}, EnumMember{"lowerRight", 8}};
}
// 0 left / upper, 0.5 centre / middle, 1 right / lower.
inline float alignX(TextAlign a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float alignY(TextAlign a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct GlyphQuad {
    glm::vec2 min, max;      // pixels, y down
    glm::vec2 uvMin, uvMax;  // in the glyph atlas
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};    // width the lines are aligned in (the wrap width or the widest line), height of all lines
    int lines = 0;
    bool complete = true;    // false when some glyph waits for room in the atlas
};

class TextLayout {
public:
    // wrapWidth <= 0: no wrapping. Lines are aligned within max(wrapWidth, widest line).
    static void layout(std::string_view text, Font& font, float wrapWidth, TextAlign align, float lineSpacing, TextBlock& out);
};

}  // namespace gr
