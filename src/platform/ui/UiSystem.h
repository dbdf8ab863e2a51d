#pragma once
// Layout, hit testing and input of the screen UI, with no GL: headless runs
// press buttons through the same code as windowed ones. Once per frame (from
// the first canvas to update) the touches and the left mouse button are taken:
// a press on a button holds it, the release on the same button clicks it.
// The script's "tap NAME" finds shown buttons here by object name.

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace gr {

class Engine;
class GameObject;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;
class DrawList2D;

struct UiNode {
    GameObject* object = nullptr;
    glm::vec4 rect{0.0f};       // x0, y0, x1, y1 in screen pixels, origin bottom left
    float scale = 1.0f;         // screen pixels per canvas unit here (text size)
    UiImage* image = nullptr;   // enabled widgets of the object, if any
    UiText* text = nullptr;
    UiButton* button = nullptr;
    bool catchesTouches = false;
};

class UiSystem {
public:
    static constexpr int kMaxPointers = 17;  // every tracked finger plus the mouse

    static void add(UiCanvas* c);
    static void remove(UiCanvas* c);
    // Enabled canvases from the front (highest sortOrder) back.
    static const std::vector<UiCanvas*>& canvases();

    // Lays out one canvas for the current screen size into canvas.nodes().
    static void layout(UiCanvas& canvas);
    // The button under a screen point (pixels, origin bottom left), or none; what
    // catches touches above a button hides it, and off the screen there is none.
    static UiButton* hitTest(const glm::vec2& screen);
    // Screen centre of the pressable button with that object name where a tap
    // would press it: on the screen and uncovered (the first such of the name).
    static std::optional<glm::vec2> findButton(std::string_view name);

    // Input of this frame; runs once per frame however many canvases ask.
    static void processInput(Engine& engine);
    // Adds every canvas's widgets, back to front.
    static void draw(DrawList2D& out);

    // Forget held presses (tests, scene changes).
    static void resetInput();

private:
    static void sortCanvases();
};

}  // namespace gr
