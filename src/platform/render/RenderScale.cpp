/*
 * Handles the choice of render scale, automatic or fixed: turns it to and from text, keeps it in
 * the settings, and feeds the chooser that picks the automatic scale. setChoice(), frameDone() and
 * sceneChanged() work on one shared state. Frame times reach the chooser only while the choice is
 * automatic, and its scale is remembered for a limited number of scenes, so that returning to one
 * starts from where it was.
 */
#include "platform/render/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/settings/Settings.h"

namespace gr {

namespace {

bool inRange(float v) { return std::isfinite(v) && v >= RenderScaleChooser::kMinScale && v <= RenderScaleChooser::kMaxScale; }

// Scene names are kept in fixed buffers (no allocation when scenes change); longer ones are cut.
void copyName(std::array<char, 32>& to, std::string_view from) {
    const std::size_t n = std::min(from.size(), to.size() - 1);
    std::memcpy(to.data(), from.data(), n);
    to[n] = '\0';
}

// b is cut to 31 bytes just as copyName() cuts it, so a long name still matches its stored form.
bool sameName(const std::array<char, 32>& a, std::string_view b) {
    const std::size_t n = std::min(b.size(), a.size() - 1);
    return std::strlen(a.data()) == n && std::memcmp(a.data(), b.data(), n) == 0;
}

}  // namespace

bool RenderScale::parse(std::string_view text, RenderScaleChoice& out) {
    if (text == "auto") {
        out = {true, 1.0f};
        return true;
    }
    float v = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one number in range, so "0.75x" is refused; out is then left as it
    // was.
    if (ec != std::errc() || p != text.data() + text.size() || !inRange(v)) return false;
    out = {false, v};
    return true;
}

std::string RenderScale::toText(const RenderScaleChoice& c) {
    if (c.automatic) return "auto";
    char buf[32];
    // %g drops trailing zeros: 0.75 gives "0.75" and 1 gives "1", both of which parse() reads.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(c.fixed));
    return buf;
}

RenderScaleChoice RenderScale::readStored(Settings& settings) {
    RenderScaleChoice c;
    const auto type = settings.typeOf(kSettingKey);
    if (!type) return c;
    std::string shown;
    switch (*type) {
        case SettingType::String:
            shown = settings.getString(kSettingKey);
            if (parse(shown, c)) return c;
            break;
        case SettingType::Float: {
            const float v = settings.getFloat(kSettingKey);
            if (inRange(v)) return {false, v};
            shown = std::to_string(v);
            break;
        }
        case SettingType::Int: {
            const int v = settings.getInt(kSettingKey);
            // The only whole number within the range of scales.
            if (v == 1) return {false, 1.0f};
            shown = std::to_string(v);
            break;
        }
    }
    Log::error(std::string("RENDER: stored ") + kSettingKey + " '" + shown + "' is neither auto nor a scale from 0.5 to 1; auto is used");
    return {};
}

void RenderScale::writeStored(Settings& settings, const RenderScaleChoice& c) { settings.setString(kSettingKey, toText(c)); }

void RenderScale::setChoice(const RenderScaleChoice& c) {
    State& s = state();
    // Has to come before s.choice is replaced, as it looks for the change from fixed to automatic.
    // Choosing auto again does not reset the chooser.
    if (c.automatic && !s.choice.automatic) s.chooser.reset(s.chooser.scale());  // judge afresh: the frames so far were at another scale
    s.choice = c;
    // A fixed value out of range, NaN included, becomes the largest scale.
    if (!c.automatic) s.choice.fixed = inRange(c.fixed) ? c.fixed : RenderScaleChooser::kMaxScale;
}

void RenderScale::frameDone(double seconds, bool held) {
    State& s = state();
    if (s.choice.automatic) s.chooser.frame(seconds, held);
}

void RenderScale::sceneChanged(std::string_view name) {
    State& s = state();
    if (sameName(s.scene, name)) return;
    // The scene left keeps the scale it ran at.
    if (s.scene[0] != '\0') {
        Remembered* slot = nullptr;
        for (Remembered& r : s.scenes)
            if (r.used && sameName(r.name, s.scene.data())) slot = &r;
        if (!slot) {
            // No slot for this scene yet: take the next in turn, which overwrites the earliest one
            // once all are used.
            slot = &s.scenes[s.nextSlot];
            s.nextSlot = (s.nextSlot + 1) % s.scenes.size();
        }
        slot->name = s.scene;
        slot->scale = s.chooser.scale();
        slot->used = true;
    }
    // Not sooner, as the name of the scene left was needed above.
    copyName(s.scene, name);
    for (const Remembered& r : s.scenes)
        if (r.used && sameName(r.name, name)) {
            // A scene left at 0.7 starts at 0.7 again.
            s.chooser.reset(r.scale);
            return;
        }
    s.chooser.reset(s.chooser.scale());  // a new scene is judged afresh, from where the last one was
}

}  // namespace gr
