#include "animation/Animation2D.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "animation/AnimationContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

Animation2D::Animation2D() {
    faces = Faces[static_cast<std::size_t>(Winding)];
    colors.fill(color);
}

Animation2D::~Animation2D() { leaveContainer(true); }

void Animation2D::onCreate() {
    if (!trans.get()) trans.set(&gameObject());
    SetWindingOrder(Winding);
    SetColor(glm::vec4(1.0f));
}

void Animation2D::onFirstFrame() {
    if (Autoplay) Play();
}

void Animation2D::onDestroy() { leaveContainer(true); }

void Animation2D::leaveContainer(bool forget) {
    AnimationContainer* c = AnimationContainer::Existing();
    if (!c) return;
    if (forget)
        c->Forget(*this);
    else
        c->RemoveAnimation2D(*this);
}

Transform& Animation2D::Trans() const {
    GameObject* o = trans.get();
    return o ? o->transform() : transform();
}

// Properties

const Animation2DEvent* Animation2D::CurrentEventPtr() const {
    const AnimationAsset* a = asset();
    if (!a || CurrentEvent < 0 || static_cast<std::size_t>(CurrentEvent) >= a->Events.size()) return nullptr;
    return &a->Events[static_cast<std::size_t>(CurrentEvent)];
}

const Animation2DFrame* Animation2D::CurrentFramePtr() const {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e || CurrentFrame < 0 || static_cast<std::size_t>(CurrentFrame) >= e->Frames.size()) return nullptr;
    return &e->Frames[static_cast<std::size_t>(CurrentFrame)];
}

const Animation2DFrame* Animation2D::NextFramePtr() const {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e || e->Frames.empty() || CurrentFrame < 0) return nullptr;
    std::size_t next = std::min(static_cast<std::size_t>(CurrentFrame) + 1, e->Frames.size() - 1);
    return &e->Frames[next];
}

bool Animation2D::CanInterpolate() const {
    if (!Interpolate) return false;
    AnimationContainer* c = AnimationContainer::Instance();
    return c && c->AllowInterpolations;
}

bool Animation2D::checkEvent(int evt, const char* what) const {
    const AnimationAsset* a = asset();
    if (!a) {
        Log::error("ANIMATION2D: [" + gameObject().path() + "] " + what + ": no animation asset");
        return false;
    }
    if (evt < 0 || static_cast<std::size_t>(evt) >= a->Events.size()) {
        Log::error("ANIMATION2D: [" + gameObject().path() + "] " + what + ": no event " + std::to_string(evt) + " (the asset has " +
                   std::to_string(a->Events.size()) + ")");
        return false;
    }
    return true;
}

bool Animation2D::checkFrame(int evt, int frame, const char* what) const {
    if (!checkEvent(evt, what)) return false;
    const Animation2DEvent& e = asset()->Events[static_cast<std::size_t>(evt)];
    if (frame < 0 || static_cast<std::size_t>(frame) >= e.Frames.size()) {
        Log::error("ANIMATION2D: [" + gameObject().path() + "] " + what + ": no frame " + std::to_string(frame) + " in event " +
                   std::to_string(evt) + " (it has " + std::to_string(e.Frames.size()) + ")");
        return false;
    }
    return true;
}

// Playing

void Animation2D::Play() { Play(CurrentEvent); }

void Animation2D::Play(int evt) {
    if (!checkEvent(evt, "Play")) return;
    Play(evt, 1.0f / asset()->Events[static_cast<std::size_t>(evt)].Fps);
}

void Animation2D::Play(int evt, float fps) {
    if (!checkEvent(evt, "Play")) return;
    Play(evt, fps, asset()->Events[static_cast<std::size_t>(evt)].Flags);
}

void Animation2D::Play(int evt, float fps, AnimationFlags flags) {
    if (!checkEvent(evt, "Play")) return;
    const Animation2DEvent& e = asset()->Events[static_cast<std::size_t>(evt)];
    int frame = hasFlag(flags, AnimationFlags::EVENT_REVERSE) ? static_cast<int>(e.Frames.size()) - 1 : 0;
    Play(evt, frame, fps, flags);
}

void Animation2D::Play(int evt, AnimationFlags flags) {
    if (!checkEvent(evt, "Play")) return;
    Play(evt, 1.0f / asset()->Events[static_cast<std::size_t>(evt)].Fps, flags);
}

void Animation2D::Play(int evt, int frame) {
    if (!checkEvent(evt, "Play")) return;
    const Animation2DEvent& e = asset()->Events[static_cast<std::size_t>(evt)];
    Play(evt, frame, 1.0f / e.Fps, e.Flags);
}

void Animation2D::Play(int evt, int frame, float fps, AnimationFlags flags) {
    if (!checkFrame(evt, frame, "Play")) return;
    if (!(fps > 0.0f) || !std::isfinite(fps)) {
        // A frame of no (or negative) duration would advance without end in one tick.
        Log::error("ANIMATION2D: [" + gameObject().path() + "] Play: frame duration " + std::to_string(fps) + " is not positive");
        return;
    }
    if (isPlaying) Stop(false);
    CurrentFrame = frame;
    CurrentEvent = evt;
    currentFps = fps;
    currentFlags = flags;
    StartPlaying();
}

void Animation2D::PlayFromFrame(int startFrame) {
    if (!checkFrame(CurrentEvent, startFrame, "PlayFromFrame")) return;
    if (isPlaying) Stop(false);
    CurrentFrame = startFrame;
    StartPlaying();
}

void Animation2D::PlayFromFrameSafe(int startFrame) {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e) {
        checkEvent(CurrentEvent, "PlayFromFrameSafe");
        return;
    }
    PlayFromFrame(std::clamp(startFrame, 0, static_cast<int>(e->Frames.size()) - 1));
}

void Animation2D::StartPlaying() {
    ++playbackSerial_;
    isPlaying = true;
    elapsedTime = 0.0f;
    if (const Animation2DFrame* f = CurrentFramePtr()) {
        if (CanInterpolate())
            SetFrameInterpolate(*f, true);
        else
            SetFrame(*f, true);
    }
    if (AnimationContainer* c = AnimationContainer::Instance()) c->AddAnimation2D(*this);
    OnStarted();
}

void Animation2D::Stop(bool SendSignal) {
    isPlaying = false;
    leaveContainer(false);
    ClearEvent();
    if (SendSignal) OnFinished();
}

// Advancing

void Animation2D::Tick() {
    if (CanInterpolate())
        interpolatedStep();
    else
        frameStep();
}

void Animation2D::frameStep() {
    elapsedTime += AnimationClock::frameTime();
    // currentFps is read again after each advance: a handler may have changed
    // it. A handler that started a new playback has also restarted its clock
    // at 0; taking this frame's duration off that would hold its first frame
    // for two frame durations, so the step ends there.
    while (isPlaying && currentFps > 0.0f && elapsedTime >= currentFps) {
        const unsigned playback = playbackSerial_;
        NextFrame();
        if (playback != playbackSerial_) break;
        elapsedTime -= currentFps;
    }
}

void Animation2D::endOfEvent(bool wrapToStart) {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e) {
        Stop(true);
        return;
    }
    const int last = static_cast<int>(e->Frames.size()) - 1;
    if (e->Loop()) {
        CurrentFrame = wrapToStart ? 0 : last;
        SetFrame(*CurrentFramePtr(), true);
        OnFinished();  // a looping event goes on playing
        return;
    }
    CurrentFrame = wrapToStart ? last : 0;
    if (e->HideAfterStop()) Hide();
    Stop(true);
}

void Animation2D::NextFrame() {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e) {
        Stop(true);
        return;
    }
    const int count = static_cast<int>(e->Frames.size());
    if (GoForward()) {
        ++CurrentFrame;
        if (CurrentFrame < count) {
            if (CurrentFrame == eventFrame) fireFrameCallback();
            if (const Animation2DFrame* f = CurrentFramePtr()) SetFrame(*f, true);
            return;
        }
        endOfEvent(true);
        return;
    }
    --CurrentFrame;
    if (CurrentFrame >= 0) {
        if (CurrentFrame == eventFrame) fireFrameCallback();
        if (const Animation2DFrame* f = CurrentFramePtr()) SetFrame(*f, true);
        return;
    }
    endOfEvent(false);
}

// Interpolated playback counts whole frames from the start of the playback;
// frames in between are skipped. Backwards it counts down from the last frame
// and ends (or wraps to the last frame) below frame 0, the mirror of forward.
void Animation2D::interpolatedStep() {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e || !(currentFps > 0.0f)) {
        Stop(true);
        return;
    }
    elapsedTime += AnimationClock::frameTime();
    const int count = static_cast<int>(e->Frames.size());
    const int last = count - 1;
    const int steps = static_cast<int>(elapsedTime / currentFps);
    const int f = GoForward() ? steps : last - steps;
    if (f == CurrentFrame) {
        InterpolateFramePosition();
        return;
    }
    CurrentFrame = f;
    if (f >= 0 && f < count) {
        if (CurrentFrame == eventFrame) fireFrameCallback();
        if (const Animation2DFrame* fr = CurrentFramePtr()) SetFrameInterpolate(*fr, true);
        return;
    }
    if (e->Loop()) {
        elapsedTime = 0.0f;
        CurrentFrame = GoForward() ? 0 : last;
        SetFrameInterpolate(*CurrentFramePtr(), true);
        OnFinished();
        return;
    }
    CurrentFrame = GoForward() ? last : 0;
    if (e->HideAfterStop()) Hide();
    Stop(true);
}

// Showing frames

void Animation2D::SetFrame() {
    if (const Animation2DFrame* f = CurrentFramePtr()) SetFrame(*f, false);
}

void Animation2D::SetFrame(int frame, bool SendSignal) {
    if (!checkFrame(CurrentEvent, frame, "SetFrame")) return;
    CurrentFrame = frame;
    SetFrame(*CurrentFramePtr(), SendSignal);
}

void Animation2D::SetFrame(int evt, int frame, bool sendSignal) {
    if (!checkFrame(evt, frame, "SetFrame")) return;
    CurrentEvent = evt;
    CurrentFrame = frame;
    SetFrame(*CurrentFramePtr(), sendSignal);
}

void Animation2D::followFrameWinding() {
    // The winding follows the current frame of the event (not necessarily the
    // frame being shown, which callers may pass from elsewhere).
    const Animation2DFrame* cur = CurrentFramePtr();
    if (!cur) return;
    if (cur->WindingCCW() && Winding == WindingMode::CW)
        SetWindingOrder(WindingMode::CCW);
    else if (!cur->WindingCCW() && Winding == WindingMode::CCW)
        SetWindingOrder(WindingMode::CW);
}

void Animation2D::SetFrame(const Animation2DFrame& frame, bool SendSignal) {
    followFrameWinding();
    currentPosition = glm::vec3(frame.FramePos - frame.Correct, 0.0f);  // the anchor point
    glm::vec2 centre = frame.FramePos;
    if (LocalTransform) {
        if (stayOnPosition)
            Trans().setLocalPosition(currentPosition);
        else
            currentPosition = Trans().localPosition();
        centre = frame.Correct;
    }
    UpdateUVs(frame.uvRect);
    SetFrameSize(frame.ptRect, centre);
    if (SendSignal) OnFrameChanged();
}

glm::vec2 Animation2D::interpolatedAnchor() const {
    const Animation2DEvent* e = CurrentEventPtr();
    const Animation2DFrame* cur = CurrentFramePtr();
    if (!e || !cur) return glm::vec2(0.0f);
    const int last = static_cast<int>(e->Frames.size()) - 1;
    int next;
    float stepsDone;
    if (GoForward()) {
        next = std::min(CurrentFrame + 1, last);
        stepsDone = static_cast<float>(CurrentFrame);
    } else {
        next = std::max(CurrentFrame - 1, 0);
        stepsDone = static_cast<float>(last - CurrentFrame);
    }
    const Animation2DFrame& n = e->Frames[static_cast<std::size_t>(next)];
    float f = (elapsedTime - currentFps * stepsDone) / currentFps;
    return animmath::lerp(cur->FramePos - cur->Correct, n.FramePos - n.Correct, f);
}

void Animation2D::InterpolateFramePosition() {
    glm::vec2 p = interpolatedAnchor();
    transform().setLocalPosition(glm::vec3(p, Trans().localPosition().z));
}

void Animation2D::SetFrameInterpolate(const Animation2DFrame& frame, bool SendSignal) {
    followFrameWinding();
    InterpolateFramePosition();
    UpdateUVs(frame.uvRect);
    SetFrameSize(frame.ptRect, frame.Correct);
    if (SendSignal) OnFrameChanged();
}

const Animation2DFrame* Animation2D::GetCurrentFrameSafe() {
    const AnimationAsset* a = asset();
    if (!a || a->Events.empty()) return nullptr;
    CurrentEvent = std::clamp(CurrentEvent, 0, static_cast<int>(a->Events.size()) - 1);
    const Animation2DEvent& e = a->Events[static_cast<std::size_t>(CurrentEvent)];
    if (e.Frames.empty()) return nullptr;
    CurrentFrame = std::clamp(CurrentFrame, 0, static_cast<int>(e.Frames.size()) - 1);
    return CurrentFramePtr();
}

void Animation2D::fireFrameCallback() {
    if (!eventHandler) return;
    // A copy: the callback may stop the sprite, which clears eventHandler under it.
    Animation2DEventHandler h = eventHandler;
    h(*this);
}

void Animation2D::SetEvent(int frameNo, Animation2DEventHandler handler) {
    eventFrame = frameNo;
    eventHandler = std::move(handler);
}

void Animation2D::ClearEvent() {
    eventFrame = kNoEventFrame;
    eventHandler = nullptr;
}

void Animation2D::Show() { gameObject().setActive(true); }

void Animation2D::Hide() { gameObject().setActive(false); }

void Animation2D::SetColor(const glm::vec4& c) {
    color = c;
    colors.fill(c);
}

void Animation2D::SetWindingOrder(WindingMode order) {
    Winding = order;
    faces = Faces[static_cast<std::size_t>(order)];
}

void Animation2D::UpdateUVs(const FrameRect& r) {
    if (Winding == WindingMode::CW)
        uvs = {glm::vec2(r.x, r.yMax), glm::vec2(r.x, r.y), glm::vec2(r.xMax, r.y), glm::vec2(r.xMax, r.yMax)};
    else
        uvs = {glm::vec2(r.xMax, r.yMax), glm::vec2(r.xMax, r.y), glm::vec2(r.x, r.y), glm::vec2(r.x, r.yMax)};
}

void Animation2D::SetFrameSize(const FrameRect& pt, const glm::vec2& pos) {
    vertices = {glm::vec3(pos.x - pt.xMax, pos.y - pt.yMax, 0.0f), glm::vec3(pos.x + pt.x, pos.y + pt.y, 0.0f),
                glm::vec3(pos.x + pt.xMax, pos.y + pt.yMax, 0.0f), glm::vec3(pos.x - pt.x, pos.y - pt.y, 0.0f)};
}

}  // namespace gr
