#include "animation/Animation2DFrame.h"

#include <cmath>
#include <utility>

namespace gr {

namespace {
constexpr float kPi = 3.1415927f;
}

Animation2DFrame::Animation2DFrame(int materialIdx, std::string_view, float, float scaleX, float scaleY, float angle, float anchorX,
                                   float anchorY, std::string_view, float positionX, float positionY, float frameWidth,
                                   float frameHeight, float oryginalWidth, float oryginalHeight, float left, float top) {
    const float k = kPixelScale;
    const float a = angle * kPi / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);

    MaterialIndex = materialIdx;

    // The anchor-to-centre offset in world units, then turned with the frame.
    float dx = (oryginalWidth * 0.5f - anchorX) * scaleX * k;
    float dy = (anchorY - oryginalHeight * 0.5f) * scaleY * k;
    Correct = glm::vec2(dx * c + dy * s, dy * c - dx * s);

    FramePos = glm::vec2(positionX * k + Correct.x - anchorX * k, positionY * k - Correct.y - anchorY * k);
    FramePos.y = kScreenHeight - FramePos.y;  // the exporter counts y downward

    glm::vec2 size(oryginalWidth / frameWidth, oryginalHeight / frameHeight);
    glm::vec2 origin(left / frameWidth, 1.0f - size.y - top / frameHeight);
    uvRect = FrameRect{origin.x, origin.y, origin.x + size.x, origin.y + size.y};

    // A negative width is a mirrored frame: flip the texture across and turn
    // the triangles round so they still face the camera.
    float w = scaleX * oryginalWidth * k;
    if (w < 0.0f) {
        std::swap(uvRect.x, uvRect.xMax);
        Flags = Flags | FrameFlags::WindingCCW;
    } else {
        Flags = Flags | FrameFlags::WindingCW;
    }

    float h = -0.5f * scaleY * oryginalHeight * k;
    glm::vec2 p1(-0.5f * w, h);
    glm::vec2 p2(0.5f * w, h);
    const float cn = std::cos(-a);
    const float sn = std::sin(-a);
    auto turn = [&](glm::vec2 p) { return glm::vec2(p.x * cn - p.y * sn, p.x * sn + p.y * cn); };
    glm::vec2 r1 = turn(p1);
    glm::vec2 r2 = turn(p2);
    ptRect = FrameRect{r1.x, r1.y, r2.x, r2.y};
}

}  // namespace gr
