#pragma once
// Calls a handler with its id and a parameter in its first update, then completes.

#include <any>

#include "animation/Animate.h"

namespace gr {

class InvokeDelagate : public Animate::IAnimateKeyFrame {
public:
    InvokeDelagate(int id, Animate::AnimateInvokeHandler h, std::any param = {})
        : handler(std::move(h)), Id(id), invokeParam(std::move(param)) {}

    void Start() override {}
    void Stop() override {}
    bool Update() override {
        if (handler) handler(Id, invokeParam);
        return false;
    }
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    Animate::AnimateInvokeHandler handler;
    int Id;
    std::any invokeParam;
};

}  // namespace gr
