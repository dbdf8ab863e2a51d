#include "animation/SequenceKeyFrame.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace gr {

SequenceKeyFrame::SequenceKeyFrame(int id, std::vector<Animate::KeyFrame> keyFrames) : KeyFrames(std::move(keyFrames)), Id(id) {
    // A null member would crash the walk; drop it here, once.
    KeyFrames.erase(std::remove(KeyFrames.begin(), KeyFrames.end(), nullptr), KeyFrames.end());
    if (KeyFrames.empty()) Log::error("ANIMATE: a sequence (id " + std::to_string(id) + ") has no keyframes; it ends at once");
}

void SequenceKeyFrame::Start() {
    index = 0;
    if (!KeyFrames.empty()) KeyFrames[0]->Start();
}

bool SequenceKeyFrame::Update() {
    if (index >= KeyFrames.size()) return false;
    Animate::KeyFrame member = KeyFrames[index];  // held: a Finished handler may clear the sequence
    if (member->Update()) return true;
    if (Animate* a = Animate::Instance()) a->OnFinished(member->GetId());
    member->Stop();
    ++index;
    if (index >= KeyFrames.size() || Animate::StopSequence) {
        Animate::StopSequence = false;
        member->Stop();
        return false;
    }
    KeyFrames[index]->Start();  // its first update comes next frame
    return true;
}

bool SequenceKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    if (auto* s = dynamic_cast<const SequenceKeyFrame*>(&obj)) return s->Id == Id;
    return index < KeyFrames.size() && KeyFrames[index]->IsEqual(obj);
}

}  // namespace gr
