#pragma once
// Runs its members one after another. Each member's completion is announced
// through the scheduler's Finished with the member's id; the sequence's own
// Finished follows the last. Setting Animate::StopSequence ends the sequence
// after the member that completes next.

#include <cstddef>
#include <vector>

#include "animation/Animate.h"

namespace gr {

class SequenceKeyFrame : public Animate::IAnimateKeyFrame {
public:
    SequenceKeyFrame(int id, std::vector<Animate::KeyFrame> keyFrames);

    void Start() override;
    // Members are not touched: the one running simply stops being updated, and
    // a completed member has had its own Stop already.
    void Stop() override {}
    bool Update() override;
    // Another sequence with the same id, or whatever the current member equals:
    // a new move of an object this sequence is moving replaces the whole sequence.
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    std::size_t index = 0;
    std::vector<Animate::KeyFrame> KeyFrames;
    int Id;
};

}  // namespace gr
