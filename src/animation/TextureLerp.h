#pragma once
// Cross-fades an object's picture from its texture to another. While it runs
// the object's renderer draws the blend material (shader
// "2D/Zbuf/UnlitAlphaMulti": "_MainTex" and "_SubTex" together, "_SubTex"
// weighted by the alpha of "_SubColor"); the weight follows the cosine curve
// from StartAlpha to 1 as Elapsed grows by frame time x Speed. At the end the
// object's own material gets the new texture as "_MainTex", the shader
// "2D/Zbuf/UnlitAlphaColoring", and is put back on the renderer.
//
// StartAlpha is 0.5 minus the alpha of the object's colour, so an opaque
// object (alpha 1) starts at -0.5: the weight stays at none for the first
// third of the fade, then the new picture comes in.
//
// The blend material is the caller's and is spent by the fade: it is written
// while the fade runs and ends with the shader "2D/Zbuf/UnlitAlphaColoring"
// (the fade's end gives the shader to whatever the renderer draws then). Give
// every fade a blend material of its own, e.g. Material::instanceOf(a blend
// asset); a spent one only shows the old picture until the new one jumps in. The object's own material is
// its renderer's own copy (made on first use from a shared asset), so a fade
// never changes other objects that share the asset. Never equal to another
// keyframe: a second fade on the same object runs beside the first.

#include <glm/vec4.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace gr {

class Renderer;

class TextureLerp : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.005f;
    static constexpr const char* kBlendShader = "2D/Zbuf/UnlitAlphaMulti";
    static constexpr const char* kEndShader = "2D/Zbuf/UnlitAlphaColoring";

    TextureLerp(int id, GameObject& target, MaterialPtr sharedMat, TexturePtr destination, float speed);

    void Start() override;
    void Stop() override;
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    // Back toward the texture it came from: the textures swap, the weight does
    // not (the picture jumps).
    void ReverseNow();
    // On toward another texture from the same look: the weight and Elapsed are
    // mirrored, so the fade goes on from what shows now.
    void ReverseNow(TexturePtr destination);

    float alpha() const { return Alpha; }
    float startAlpha() const { return StartAlpha; }
    float elapsed() const { return Elapsed; }
    bool isPlaying() const { return IsPlaying; }
    const MaterialPtr& blendMaterial() const { return Material; }
    const MaterialPtr& savedMaterial() const { return SaveMaterial; }

    int Id;
    ObjectRef Target;
    TexturePtr Destination;
    TexturePtr Source;
    float Speed;

protected:
    Renderer* renderer() const;
    void showTextures();
    // The tint the new picture comes in with, written to "_SubColor" each update.
    virtual glm::vec4 subColor() const { return glm::vec4(glm::vec3(MatColor), Alpha); }
    virtual void keepAlpha() { MatColor.w = Alpha; }
    virtual glm::vec4 endColor() const { return MatColor; }
    // Steps 4 and 5 of the start, after the shader change and the save.
    virtual void setStartColors(const glm::vec4& c);

    MaterialPtr Material;      // the blend material
    MaterialPtr SaveMaterial;  // the object's own, put back at the end
    float Elapsed = 0.0f;
    float Alpha = 0.0f;
    float StartAlpha = 0.0f;
    float EndAlpha = 1.0f;
    bool IsPlaying = false;
    glm::vec4 MatColor{1.0f};
    bool started_ = false;
};

}  // namespace gr
