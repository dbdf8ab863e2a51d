#pragma once
// Runs its members together; each member's completion is announced through the
// scheduler's Finished with its id (its Stop is not called), and the composite
// completes in the update in which the last member completes.

#include <vector>

#include "animation/Animate.h"

namespace gr {

class SimultaneousKeyFrame : public Animate::IAnimateKeyFrame {
public:
    SimultaneousKeyFrame(int id, std::vector<Animate::KeyFrame> keyFrames);

    void Start() override;
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    std::vector<Animate::KeyFrame> KeyFrames;
    int Id;

private:
    std::vector<Animate::KeyFrame> playingFrames;  // reserved once: restarting allocates nothing
};

}  // namespace gr
