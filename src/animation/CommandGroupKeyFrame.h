#pragma once
// Runs a list of instant commands when started and completes in its first update.

#include <vector>

#include "animation/Animate.h"

namespace gr {

class CommandGroupKeyFrame : public Animate::IAnimateKeyFrame {
public:
    CommandGroupKeyFrame(int id, std::vector<Animate::Command> commands) : Id(id), Commands(std::move(commands)) {}

    void Start() override;
    void Stop() override {}
    bool Update() override { return false; }
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    int Id;
    std::vector<Animate::Command> Commands;
};

}  // namespace gr
