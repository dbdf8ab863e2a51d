#pragma once
// Brings a sound source's volume to Target the way SizeCamOrtho brings a
// camera's size: each update interpolates from the present volume toward
// Target by the fraction Elapsed (frame time x Speed, summed), snapping to
// Target within MinArrivalDistance. Volumes stay in [0, 1]: a target outside
// is held at the nearest end, so the fade still arrives.

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class AudioSource;

class MusicFade : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.01f;

    MusicFade(int id, AudioSource& audio, float target, float speed);

    void Start() override { Elapsed = 0.0f; }
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ComponentRef<AudioSource> Audio;
    float Speed;
    float Target;
    float Elapsed = 0.0f;
    int Id;
};

}  // namespace gr
