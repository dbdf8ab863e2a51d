#pragma once
// Shaders by name. A material names its shader; the name picks one of the
// renderer's programs and how it blends and writes depth. The names are the
// ones scenes and the animation framework use:
//   "Standard" ("Diffuse", "Specular", "Lit")      lit, flat-shaded, opaque
//   "Transparent/Diffuse"                           lit, alpha-blended
//   "Unlit" ("Unlit/Texture", "Unlit/Color")        colour x texture, opaque
//   "Unlit/Transparent"                             colour x texture, alpha-blended
//   "Particles/Additive", "Particles/Alpha Blended" particles and glows
//   "2D/Zbuf/UnlitAlphaMulti"    _MainTex tinted by _Color and _SubTex tinted by _SubColor
//                                together, _SubTex weighted by the alpha of _SubColor;
//                                the opacity is the pictures' own
//   "2D/Zbuf/UnlitAlphaColoring" _MainTex tinted by _Color
//   "2D/UnlitAlpha Opacity"      _MainTex with the alpha of _Color as opacity
//   "Skybox/Gradient"   _SkyColor, _HorizonColor, _GroundColor
//   "Skybox/Panoramic"  _MainTex wrapped around the whole sphere, tinted by _Tint
//   "Skybox/Dome"       _MainTex covering the sky from the horizon (bottom row) to the
//                       zenith (top row), repeating around; below the horizon it fades
//                       into _GroundColor

#include <string_view>

namespace gr {

enum class ShaderProgram : unsigned char { Lit, Unlit, AlphaMulti, Sky };
enum class BlendMode : unsigned char { Opaque, Alpha, Additive };
enum class SkyMode : unsigned char { Gradient, Panoramic, Dome };

struct ShaderInfo {
    const char* name;
    ShaderProgram program;
    BlendMode blend;
    bool depthWrite;
    SkyMode sky = SkyMode::Gradient;

    bool transparent() const { return blend != BlendMode::Opaque; }
};

class Shaders {
public:
    // nullptr when the name is unknown.
    static const ShaderInfo* find(std::string_view name);
    static const ShaderInfo& standard();
    static const ShaderInfo& unlit();
};

}  // namespace gr
