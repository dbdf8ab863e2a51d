/*
 * Maps shader names to fixed entries that say which program runs, how it blends and whether it
 * writes depth. Several names share one set of values, so they act as aliases.
 */
#include "platform/render/Shader.h"

#include <array>

namespace gr {

namespace {

// Order matters: standard() and unlit() pick their rows by index, so add new rows at the end. The
// two Zbuf rows blend and still write depth, so transparent() being true does not imply depthWrite
// is false.
constexpr std::array kShaders = {
    ShaderInfo{"Standard", ShaderProgram::Lit, BlendMode::Opaque, true},
    ShaderInfo{"Diffuse", ShaderProgram::Lit, BlendMode::Opaque, true},
    ShaderInfo{"Specular", ShaderProgram::Lit, BlendMode::Opaque, true},
    ShaderInfo{"Lit", ShaderProgram::Lit, BlendMode::Opaque, true},
    ShaderInfo{"Transparent/Diffuse", ShaderProgram::Lit, BlendMode::Alpha, false},
    ShaderInfo{"Unlit", ShaderProgram::Unlit, BlendMode::Opaque, true},
    ShaderInfo{"Unlit/Texture", ShaderProgram::Unlit, BlendMode::Opaque, true},
    ShaderInfo{"Unlit/Color", ShaderProgram::Unlit, BlendMode::Opaque, true},
    ShaderInfo{"Unlit/Transparent", ShaderProgram::Unlit, BlendMode::Alpha, false},
    ShaderInfo{"Particles/Additive", ShaderProgram::Unlit, BlendMode::Additive, false},
    ShaderInfo{"Particles/Alpha Blended", ShaderProgram::Unlit, BlendMode::Alpha, false},
    ShaderInfo{"2D/Zbuf/UnlitAlphaMulti", ShaderProgram::AlphaMulti, BlendMode::Alpha, true},
    ShaderInfo{"2D/Zbuf/UnlitAlphaColoring", ShaderProgram::Unlit, BlendMode::Alpha, true},
    ShaderInfo{"2D/UnlitAlpha Opacity", ShaderProgram::Unlit, BlendMode::Alpha, false},
    ShaderInfo{"Skybox/Gradient", ShaderProgram::Sky, BlendMode::Opaque, false, SkyMode::Gradient},
    ShaderInfo{"Skybox/Panoramic", ShaderProgram::Sky, BlendMode::Opaque, false, SkyMode::Panoramic},
    ShaderInfo{"Skybox/Dome", ShaderProgram::Sky, BlendMode::Opaque, false, SkyMode::Dome},
};

}  // namespace

// An exact, case-sensitive match; the pointer refers to the static table and stays valid for the
// whole run.
const ShaderInfo* Shaders::find(std::string_view name) {
    for (const ShaderInfo& s : kShaders)
        if (name == s.name) return &s;
    return nullptr;
}

const ShaderInfo& Shaders::standard() { return kShaders[0]; }
// Row 5 is "Unlit", after the four opaque lit names (0 to 3) and "Transparent/Diffuse" (4).
const ShaderInfo& Shaders::unlit() { return kShaders[5]; }

}  // namespace gr
