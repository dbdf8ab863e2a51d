#pragma once
// The size of the screen (window drawable) in pixels; the headless backend
// keeps the size given on the command line so screen positions mean the same.

namespace gr {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    static void setSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Keeping the display awake (phones); the desktop backend asks SDL.
    static void setSleepTimeout(bool neverSleep);
    static bool neverSleep() { return neverSleep_; }
    // Which portrait poses a phone may turn the picture to; the game plays in
    // landscape, and a desktop window never turns.
    static void setAutorotatePortrait(bool portrait, bool upsideDown) {
        autorotatePortrait_ = portrait;
        autorotateUpsideDown_ = upsideDown;
    }
    static bool autorotatePortrait() { return autorotatePortrait_; }
    static bool autorotateUpsideDown() { return autorotateUpsideDown_; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool neverSleep_ = false;
    static inline bool autorotatePortrait_ = true;
    static inline bool autorotateUpsideDown_ = true;
};

}  // namespace gr
