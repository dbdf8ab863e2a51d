/*
 * Runs several keyframes in the same updates. KeyFrames is the full list and playingFrames holds
 * those still running: Start refills it, Update removes members as they complete.
 */
#include "animation/SimultaneousKeyFrame.h"

#include <algorithm>

namespace gr {

SimultaneousKeyFrame::SimultaneousKeyFrame(int id, std::vector<Animate::KeyFrame> keyFrames) : KeyFrames(std::move(keyFrames)), Id(id) {
    // Start and Update call through the entries unchecked, so nulls must go first.
    KeyFrames.erase(std::remove(KeyFrames.begin(), KeyFrames.end(), nullptr), KeyFrames.end());
    playingFrames.reserve(KeyFrames.size());
}

void SimultaneousKeyFrame::Start() {
    playingFrames.assign(KeyFrames.begin(), KeyFrames.end());
    for (const Animate::KeyFrame& k : KeyFrames) k->Start();
}

bool SimultaneousKeyFrame::Update() {
    std::size_t i = 0;
    while (i < playingFrames.size()) {
        // Holding a copy keeps the member alive if a Finished handler changes the list.
        Animate::KeyFrame k = playingFrames[i];
        if (k->Update()) {
            ++i;
            continue;
        }
        if (Animate* a = Animate::Instance()) a->OnFinished(k->GetId());
        // A handler may have altered playingFrames, so the member is searched for again and may be
        // absent. The index stays put, because erasing moves the next member into this place.
        auto it = std::find(playingFrames.begin(), playingFrames.end(), k);
        if (it != playingFrames.end()) playingFrames.erase(it);
    }
    return !playingFrames.empty();
}

bool SimultaneousKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    if (auto* s = dynamic_cast<const SimultaneousKeyFrame*>(&obj)) return s->Id == Id;
    for (const Animate::KeyFrame& k : playingFrames)
        if (k->IsEqual(obj)) return true;
    return false;
}

}  // namespace gr
