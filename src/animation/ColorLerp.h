#pragma once
// Fades a material's main colour ("_Color") to Destination, which always
// arrives opaque (its alpha is forced to 1 at the start), by the fraction
// Elapsed (frame time x Speed, summed); completes once Elapsed is within
// MinArrivalDistance of 1, writing Destination exactly. A new ColorLerp (or
// AlphaTo) with the same id replaces a running one.

#include <glm/vec4.hpp>

#include "animation/Animate.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace gr {

class ColorLerp : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.005f;

    ColorLerp(int id, MaterialPtr target, const glm::vec4& destination, float speed, TexturePtr empty = nullptr);

    void Start() override;
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    float elapsed() const { return Elapsed; }
    const glm::vec4& startColor() const { return StartColor; }

    int Id;
    MaterialPtr Target;
    glm::vec4 Destination;
    float Speed;
    TexturePtr Empty;  // kept with the keyframe, not drawn

private:
    float Elapsed = 0.0f;
    bool IsPlaying = false;
    glm::vec4 StartColor{1.0f};
};

}  // namespace gr
