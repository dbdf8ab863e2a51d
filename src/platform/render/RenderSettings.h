#pragma once
// The scene-wide look: fog, ambient light, the sky material and the strength
// of glows. A scene sets them with a "RenderSettings" component; code changes
// them at run time (the road dressing swaps the sky per level). They fall back
// to the defaults when the scene that set them unloads.

#include <array>

#include "platform/core/Fields.h"
#include "platform/render/Material.h"

namespace gr {

enum class FogMode { Linear, Exponential, ExponentialSquared };
constexpr auto enumMembers(FogMode*) {
    return std::array{EnumMember{"linear", 0}, EnumMember{"exponential", 1}, EnumMember{"exponentialSquared", 2}};
}

struct FogSettings {
    bool enabled = false;
    Color color{0.6f, 0.65f, 0.7f, 1.0f};
    FogMode mode = FogMode::Linear;
    float start = 0.0f;     // linear fog: where it begins and where it is full, world units
    float end = 300.0f;
    float density = 0.01f;  // exponential fog
};

class RenderSettings {
public:
    static const FogSettings& fog() { return state().fog; }
    static void setFog(const FogSettings& f) { state().fog = f; }
    static const Color& ambientLight() { return state().ambient; }
    static void setAmbientLight(const Color& c) { state().ambient = c; }
    static const MaterialPtr& skybox() { return state().skybox; }
    static void setSkybox(MaterialPtr m) { state().skybox = std::move(m); }
    static float haloStrength() { return state().haloStrength; }
    static void setHaloStrength(float s) { state().haloStrength = s; }
    static void reset() { state() = State{}; }

private:
    struct State {
        FogSettings fog;
        Color ambient{0.36f, 0.38f, 0.42f, 1.0f};
        MaterialPtr skybox;
        float haloStrength = 0.5f;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace gr
