/*
 * Counts frame time until it exceeds StartTime, then starts the inner keyframe and passes later
 * updates to it; without an inner keyframe it completes at once.
 */
#include "animation/TimeKeyFrame.h"

#include "animation/AnimationClock.h"

namespace gr {

TimeKeyFrame::TimeKeyFrame(int id, float startTime, Animate::KeyFrame keyFrame)
    : StartTime(startTime), KeyFrame(std::move(keyFrame)), Id(id) {}

void TimeKeyFrame::Start() {
    Elapsed = 0.0f;
    Started = false;
}

void TimeKeyFrame::Stop() {
    if (Started && KeyFrame) KeyFrame->Stop();
}

bool TimeKeyFrame::Update() {
    if (!KeyFrame) return false;
    if (Started) return KeyFrame->Update();
    Elapsed += AnimationClock::frameTime();
    if (Elapsed <= StartTime) return true;
    if (Animate* a = Animate::Instance()) {
        for (const Animate::KeyFrame& k : a->Animations) {
            if (k.get() == KeyFrame.get() || !k->IsEqual(*KeyFrame) || k->IsEqual(*this)) continue;
            a->StopKeyFrame(*k);  // StopKeyFrame keeps it alive through its Stop
            // At most one match is replaced, and the loop ends before touching a list the stop may
            // have changed.
            break;
        }
    }
    Started = true;
    KeyFrame->Start();
    // The inner keyframe gets its first Update on the next call.
    return true;
}

bool TimeKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    // Two waits are equal only when they share one inner keyframe object.
    if (auto* t = dynamic_cast<const TimeKeyFrame*>(&obj)) return t->KeyFrame == KeyFrame;
    return KeyFrame && KeyFrame->IsEqual(obj);
}

}  // namespace gr
