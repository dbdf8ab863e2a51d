#pragma once
// The immediate-mode overlay: what an OverlayComponent draws with in its
// onOverlay(), called once per frame, after the scene and the UI are drawn, and call
// label / button / drawTexture there. Rectangles are pixels (x, y, width,
// height) from the top left of the screen. A button reports true in the frame
// a press that started inside it is released inside it. Lower depth draws in
// front (a fade at depth -1000 covers everything). Headless runs make the same
// calls, so buttons and fades behave the same; only nothing is drawn.

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/TextLayout.h"
#include "platform/ui/TextStyle.h"

// Drawers derive from OverlayComponent; the passes are OverlaySystem's. Included here so one header serves.
#include "platform/ui/OverlayComponent.h"
#include "platform/ui/OverlaySystem.h"

namespace gr {

class Engine;
class Texture;
class DrawList2D;

class Overlay {
public:
    static constexpr int kMaxClicks = 8;  // presses released in one frame; more than fingers on a screen

    float screenWidth() const;
    float screenHeight() const;

    void setDepth(int depth);
    int depth() const { return depth_; }

    void label(const glm::vec4& rect, std::string_view text, const TextStyle& style = {});
    bool button(const glm::vec4& rect, std::string_view text, const TextStyle& style = {});
    // A press area with nothing drawn.
    bool invisibleButton(const glm::vec4& rect);
    // Null texture: a plain rectangle of the colour.
    void drawTexture(const glm::vec4& rect, const Texture* texture, const glm::vec4& color = glm::vec4(1.0f));
    // Whether the pointer is down inside the rectangle now.
    bool held(const glm::vec4& rect) const;

private:
    friend class OverlaySystem;
    struct Click {
        glm::vec2 from, to;  // overlay pixels (top left origin)
        bool used;
    };

    glm::vec4 toScreen(const glm::vec4& rect) const;  // to x0, y0, x1, y1 with the origin at the bottom left
    static bool inside(const glm::vec4& rect, const glm::vec2& p);

    DrawList2D* out_ = nullptr;  // null: headless, nothing is drawn
    int depth_ = 0;
    std::array<Click, kMaxClicks> clicks_{};
    int clickCount_ = 0;
    std::array<glm::vec2, kMaxClicks> held_{};
    int heldCount_ = 0;
    TextBlock scratch_;  // label layout, reused every call
};

}  // namespace gr
