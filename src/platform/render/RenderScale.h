#pragma once
// The scale the cameras' 3D scene is drawn at, as a share of the window's width
// and height; the UI, the HUD's own cameras, the overlay and movies are always
// drawn at the window's full size. The stored setting "render.scale" holds the
// player's choice: "auto" (the default: a RenderScaleChooser follows the frame
// time) or a fixed value from 0.5 to 1. The command line can override it for a
// run. In auto each scene remembers the scale it ran at, so the next visit
// starts there instead of relearning it.

#include <array>
#include <string>
#include <string_view>

#include "platform/render/RenderScaleChooser.h"

namespace gr {

class Settings;

struct RenderScaleChoice {
    bool automatic = true;
    float fixed = 1.0f;  // when not automatic: from 0.5 to 1
    bool operator==(const RenderScaleChoice&) const = default;
};

class RenderScale {
public:
    static constexpr const char* kSettingKey = "render.scale";  // string: "auto" or a number from 0.5 to 1
    static constexpr std::size_t kRememberedScenes = 8;         // scenes whose auto scale is kept (the game has six)

    // "auto", or a number from 0.5 to 1; false for anything else.
    static bool parse(std::string_view text, RenderScaleChoice& out);
    // "auto" or the number ("0.75").
    static std::string toText(const RenderScaleChoice& c);

    // Reads the stored choice; a missing key is auto, a bad one is logged and taken as auto.
    static RenderScaleChoice readStored(Settings& settings);
    static void writeStored(Settings& settings, const RenderScaleChoice& c);

    static void setChoice(const RenderScaleChoice& c);
    static const RenderScaleChoice& choice() { return state().choice; }

    // The scale to draw the 3D pass at this frame.
    static float current() { return state().choice.automatic ? state().chooser.scale() : state().choice.fixed; }

    // The frame-time budget auto holds (seconds; capped when frames wait for the display).
    static void setBudget(double seconds, bool capped) { state().chooser.setBudget(seconds, capped); }
    // One finished frame, its wall seconds; held frames (intro, pause) leave the scale alone.
    static void frameDone(double seconds, bool held);
    // The renderer's: full scale is drawn straight into the window and anything less into a target of
    // its own, so auto leaves out the scales just under full (RenderScaleChooser).
    static void setFullScaleDirect(bool direct) { state().chooser.setFullScaleDirect(direct); }
    // A new scene: auto starts it at the scale it last ran at, if it ran before.
    static void sceneChanged(std::string_view name);

    static const RenderScaleChooser& chooser() { return state().chooser; }
    static void reset() { state() = State{}; }

private:
    struct Remembered {
        std::array<char, 32> name{};
        float scale = 1.0f;
        bool used = false;
    };
    struct State {
        RenderScaleChoice choice;
        RenderScaleChooser chooser;
        std::array<Remembered, kRememberedScenes> scenes{};
        std::size_t nextSlot = 0;
        std::array<char, 32> scene{};
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace gr
