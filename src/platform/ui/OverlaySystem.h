#pragma once
// Runs the overlay passes: each frame, every enabled OverlayComponent in the
// order they were enabled, with this frame's presses (windowed: drawn by the
// renderer; headless: the same calls with nothing drawn).

namespace gr {

class Engine;
class DrawList2D;
class OverlayComponent;

class OverlaySystem {
public:
    static constexpr int kMaxPointers = 17;

    // One overlay pass: every enabled OverlayComponent, in the order they were enabled.
    static void runPass(Engine& engine, DrawList2D* out);
    static void add(OverlayComponent* c);
    static void remove(OverlayComponent* c);
    static void resetInput();
};

}  // namespace gr
