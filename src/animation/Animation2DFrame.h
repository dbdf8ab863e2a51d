#pragma once
// One frame of a sprite animation: which atlas (material) and which rectangle
// of it to show, how large and how rotated the quad is, and where its anchor
// and centre lie. Frames are made once, when an asset is imported, from the
// frame records of the sprite-sheet exporter, whose screen is 480 x 320 pixels
// with one pixel = 0.1 world unit and y growing downward.

#include <string_view>

#include <glm/vec2.hpp>

namespace gr {

enum class FrameFlags : int { None = 0, WindingCCW = 1, WindingCW = 2 };
constexpr FrameFlags operator|(FrameFlags a, FrameFlags b) { return static_cast<FrameFlags>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr FrameFlags operator&(FrameFlags a, FrameFlags b) { return static_cast<FrameFlags>(static_cast<int>(a) & static_cast<int>(b)); }

// A rectangle by its edges; x/xMax may be swapped on purpose (a mirrored frame).
struct FrameRect {
    float x = 0.0f;
    float y = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
    float width() const { return xMax - x; }
    float height() const { return yMax - y; }
};

class Animation2DFrame {
public:
    static constexpr float kPixelScale = 0.1f;     // world units per exporter pixel
    static constexpr float kScreenHeight = 32.0f;  // the exporter's 320 pixels, in world units

    Animation2DFrame() = default;
    // The import formulas. name, opacity and wavName are part of the export
    // record but play no part in the frame.
    Animation2DFrame(int materialIdx, std::string_view name, float opacity, float scaleX, float scaleY, float angle, float anchorX,
                     float anchorY, std::string_view wavName, float positionX, float positionY, float frameWidth, float frameHeight,
                     float oryginalWidth, float oryginalHeight, float left, float top);

    bool WindingCCW() const { return (Flags & FrameFlags::WindingCCW) != FrameFlags::None; }

    FrameFlags Flags = FrameFlags::None;
    glm::vec2 FramePos{0.0f};  // where the frame stands on the exporter's screen, y up
    glm::vec2 Correct{0.0f};   // from the anchor to the quad's centre, rotated
    FrameRect uvRect;          // texture coordinates, 0..1 with y up
    FrameRect ptRect;          // two corner points of the rotated quad around its centre
    int MaterialIndex = 0;
};

}  // namespace gr
