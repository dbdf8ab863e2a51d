/*
 * Runs a scene's keyframes from one ordered list of shared pointers. The convenience operations
 * build a keyframe and pass it to StartKeyFrame, which ends a running equal, appends the new one
 * and calls its Start. onUpdate walks the list and, when an Update returns false, calls Stop,
 * raises Finished and erases the entry; explicit stops raise no Finished. Keyframes and handlers
 * may change the list during these calls, so entries are held by a local reference and looked up
 * again before erasing.
 */
#include "animation/Animate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "animation/AlphaToParam.h"
#include "animation/AnnRotateToKeyFrame.h"
#include "animation/Animation2D.h"
#include "animation/Equations.h"
#include "animation/MoveToAnimation2DKeyFrame.h"
#include "animation/MusicFade.h"
#include "animation/MoveToKeyFrame.h"
#include "animation/MoveToKeyFrameParam.h"
#include "animation/PlayAnimation2DKeyFrame.h"
#include "animation/RotateAroundKeyFrame.h"
#include "animation/RotateToKeyFrame.h"
#include "animation/RotateToKeyFrameParam.h"
#include "animation/ScaleToKeyFrame.h"
#include "animation/ScaleToKeyFrameParam.h"
#include "animation/SequenceKeyFrame.h"
#include "animation/SizeCamOrtho.h"
#include "animation/TimeKeyFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

namespace {
constexpr float kPi = 3.1415927f;
}

const std::array<EaseFloat, 4> Animate::FloatDelegates = {
    &Equations::EaseNone, &Equations::EaseInQuad, &Equations::EaseOutQuad, &Equations::EaseInOutQuad};
bool Animate::StopSequence = false;
Animate* Animate::instance = nullptr;

// Fast start, slow end: from 0 to 10, value 0.5 gives sin(pi/4) = 0.707 and so 7.07. The factor is
// clamped but value is not: at value 2 the sine is back near 0, and so is the result.
float Animate::Interpolations::Sinerp(float start, float end, float value) {
    float f = std::clamp(std::sin(value * kPi * 0.5f), 0.0f, 1.0f);
    return start + (end - start) * f;
}

// Slow start, fast end: from 0 to 10, value 0.5 gives 1 - 0.707 = 0.293 and so 2.93.
float Animate::Interpolations::Coserp(float start, float end, float value) {
    float f = std::clamp(1.0f - std::cos(value * kPi * 0.5f), 0.0f, 1.0f);
    return start + (end - start) * f;
}

Animate::Animate() = default;

// Clears the cache only if it points here, so destroying a second Animate leaves Instance() valid.
Animate::~Animate() {
    if (instance == this) instance = nullptr;
}

// The first Animate found on an object active in the hierarchy is kept. A failed search is not
// remembered, so the next call searches, and logs, again.
Animate* Animate::Instance() {
    if (instance) return instance;
    if (Engine* e = Engine::currentOrNull()) {
        e->forEachObject([](GameObject& o) {
            if (instance || !o.activeInHierarchy()) return;
            instance = o.getComponent<Animate>();
        });
    }
    if (!instance) {
        Log::info("Could not locate an Animate object. You have to have exactly one Animate in the scene.");
        return nullptr;
    }
    instance->Initialize();
    return instance;
}

// Safe to repeat: StartKeyFrame and Instance call it too, since either may run before this
// component's first frame.
void Animate::Initialize() {
    if (isInitialized) return;
    Animations.reserve(kReservedKeyframes);
    isInitialized = true;
}

void Animate::onFirstFrame() { Initialize(); }

void Animate::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The running keyframe is asked, not the new one, which matters where two types disagree about
// being equal.
Animate::IAnimateKeyFrame* Animate::FindKeyframe(const IAnimateKeyFrame& keyFrame) const {
    for (const KeyFrame& k : Animations)
        if (k->IsEqual(keyFrame)) return k.get();
    return nullptr;
}

// Matches by address, not IsEqual, so an equal keyframe stays listed; one already gone is no
// error.
void Animate::removeFromList(const IAnimateKeyFrame& keyFrame) {
    auto it = std::find_if(Animations.begin(), Animations.end(), [&](const KeyFrame& k) { return k.get() == &keyFrame; });
    if (it != Animations.end()) Animations.erase(it);
}

void Animate::StartKeyFrame(KeyFrame keyFrame) {
    if (!keyFrame) return;
    Initialize();
    if (IAnimateKeyFrame* old = FindKeyframe(*keyFrame)) {
        // The list may own the last reference to the old keyframe; this copy keeps it alive
        // through Stop and the removal.
        KeyFrame hold = *std::find_if(Animations.begin(), Animations.end(), [&](const KeyFrame& k) { return k.get() == old; });
        old->Stop();
        removeFromList(*old);
    }
    IAnimateKeyFrame& k = *keyFrame;
    // Listed before Start runs, so IsPlaying already holds inside Start. The reference above is
    // taken first because the move empties keyFrame.
    Animations.push_back(std::move(keyFrame));
    k.Start();
}

void Animate::StopKeyFrame(IAnimateKeyFrame& keyFrame) {
    // The caller may hold the only other reference: keep it alive through Stop.
    KeyFrame hold;
    for (const KeyFrame& k : Animations)
        if (k.get() == &keyFrame) hold = k;
    // Stop is called even for a keyframe that is not in the list; the removal then does nothing.
    keyFrame.Stop();
    removeFromList(keyFrame);
}

// With ids 1, 2, 1, Stop(1) erases slot 0, looks at slot 0 again, steps over id 2 and erases the
// last. The size is re-read each time, so a keyframe of the same id appended by one of the Stop
// calls is stopped too.
void Animate::Stop(int id) {
    for (std::size_t i = 0; i < Animations.size();) {
        if (Animations[i]->GetId() != id) {
            ++i;
            continue;
        }
        KeyFrame hold = Animations[i];
        hold->Stop();
        // Stop may have changed the list: remove this very keyframe and carry on
        // from where it stood.
        auto it = std::find(Animations.begin(), Animations.end(), hold);
        if (it != Animations.end()) {
            i = static_cast<std::size_t>(it - Animations.begin());
            Animations.erase(it);
        }
    }
}

void Animate::StopAll() {
    std::vector<KeyFrame> stopping;
    // Emptying the list first lets a Stop call start new keyframes without disturbing the loop
    // below, which walks the old ones.
    stopping.swap(Animations);
    Animations.reserve(kReservedKeyframes);
    for (const KeyFrame& k : stopping) k->Stop();
}

bool Animate::IsPlaying(int id) const {
    for (const KeyFrame& k : Animations)
        if (k->GetId() == id) return true;
    return false;
}

bool Animate::IsPlaying(const IAnimateKeyFrame& keyFrame) const {
    for (const KeyFrame& k : Animations)
        if (k.get() == &keyFrame) return true;
    return false;
}

void Animate::OnFinished(int id) { Finished.raise(id); }

// The walk

void Animate::onUpdate() {
    if (Animations.empty()) return;
    std::size_t i = 0;
    while (i < Animations.size()) {
        KeyFrame k = Animations[i];  // held: a handler may drop it from the list
        if (k->Update()) {
            ++i;
            continue;
        }
        k->Stop();
        int id = k->GetId();
        OnFinished(id);  // still in the list: IsPlaying(id) holds inside the handlers
        // The index stays put because the erase shifts the next keyframe into this slot: with a,
        // b, c and b done at i = 1, c moves to slot 1 and is updated in this same walk.
        removeFromList(*k);
    }
}

// Convenience operations

namespace {
// Builds a keyframe of kind K, starts it on the scheduler and hands it back.
template <class K, class... Args>
Animate::KeyFrame startNew(Animate& animate, Args&&... args) {
    Animate::KeyFrame k = std::make_shared<K>(std::forward<Args>(args)...);
    animate.StartKeyFrame(k);
    return k;
}
}  // namespace

Animate::KeyFrame Animate::MoveTo(int id, Transform& obj, const glm::vec3& dst, float speed) {
    return startNew<MoveToKeyFrame>(*this, id, obj, dst, speed);
}

Animate::KeyFrame Animate::MoveTo(int id, Transform& obj, const glm::vec3& dst, float speed, float delay, Ease ease) {
    return startNew<MoveToKeyFrameParam>(*this, id, obj, dst, speed, delay, ease);
}

Animate::KeyFrame Animate::AlphaTo(int id, std::shared_ptr<Material> obj, float dst, float speed, float delay, Ease ease) {
    return startNew<AlphaToParam>(*this, id, std::move(obj), dst, speed, delay, ease);
}

Animate::KeyFrame Animate::Animation2DMoveTo(int id, Animation2D& obj, const glm::vec2& dst, float speed) {
    // Built by hand rather than through startNew, because StartPos must be set before
    // StartKeyFrame calls Start.
    auto k = std::make_shared<MoveToAnimation2DKeyFrame>(id, obj, dst, speed);
    // The move starts where the sprite stands.
    const glm::vec3& p = obj.Trans().localPosition();
    k->StartPos = glm::vec2(p.x, p.y);
    StartKeyFrame(k);
    return k;
}

Animate::KeyFrame Animate::RotateTo(int id, Transform& obj, const glm::quat& dst, float speed) {
    return startNew<RotateToKeyFrame>(*this, id, obj, dst, speed);
}

Animate::KeyFrame Animate::RotateTo(int id, Transform& obj, const glm::vec3& dst, float speed, float delay, Ease ease) {
    return startNew<RotateToKeyFrameParam>(*this, id, obj, dst, speed, delay, ease);
}

Animate::KeyFrame Animate::AnnRotateTo(int id, Animation2D& obj, float dst, float speed) {
    auto k = std::make_shared<AnnRotateToKeyFrame>(id, obj, dst, speed);
    // The turn starts at the sprite's present angle, so it does not jump.
    k->StartPos = AnnRotateToKeyFrame::currentAngle(obj);
    StartKeyFrame(k);
    return k;
}

Animate::KeyFrame Animate::ScaleTo(int id, Transform& obj, const glm::vec3& dst, float speed) {
    return startNew<ScaleToKeyFrame>(*this, id, obj, dst, speed);
}

Animate::KeyFrame Animate::ScaleTo(int id, Transform& obj, const glm::vec3& dst, float speed, float delay, Ease ease) {
    return startNew<ScaleToKeyFrameParam>(*this, id, obj, dst, speed, delay, ease);
}

Animate::KeyFrame Animate::PlaySequence(int id, std::vector<KeyFrame> keyFrames) {
    return startNew<SequenceKeyFrame>(*this, id, std::move(keyFrames));
}

// Sequences started this way share id -1, so Stop(-1) ends them all and Finished cannot tell them
// apart.
Animate::KeyFrame Animate::PlaySequence(std::vector<KeyFrame> keyFrames) { return PlaySequence(-1, std::move(keyFrames)); }

Animate::KeyFrame Animate::PlayTimeKeyFrame(int id, float time, KeyFrame frame) {
    return startNew<TimeKeyFrame>(*this, id, time, std::move(frame));
}

Animate::KeyFrame Animate::PlayAnimation2D(int id, Animation2D& anim, int eventName) {
    return startNew<PlayAnimation2DKeyFrame>(*this, id, anim, eventName);
}

Animate::KeyFrame Animate::RotateAroundLerp(int id, Transform& src, const glm::vec3& point, const glm::vec3& around, float end,
                                            float speed) {
    return startNew<RotateAroundKeyFrame>(*this, id, src, point, around, end, speed);
}

Animate::KeyFrame Animate::CamSizeLerp(int id, Camera& c, float target, float speed) {
    return startNew<SizeCamOrtho>(*this, id, c, target, speed);
}

Animate::KeyFrame Animate::CamSizeLerp(int id, float target, float speed) {
    return startNew<SizeCamOrtho>(*this, id, target, speed);
}

Animate::KeyFrame Animate::AudioFade(int id, AudioSource& a, float target, float speed) {
    return startNew<MusicFade>(*this, id, a, target, speed);
}

}  // namespace gr
