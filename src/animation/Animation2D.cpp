/*
 * Plays sprite animations by rewriting one quad for the frame being shown. The Play overloads
 * funnel into the one taking event, frame, duration and flags, which checks and records them and
 * calls StartPlaying; that shows the first frame and joins the AnimationContainer. Each Tick then
 * goes through frameStep and NextFrame, or through interpolatedStep, until the event wraps or ends
 * in Stop. Both paths share CurrentEvent, CurrentFrame, currentFps, currentFlags and elapsedTime,
 * and both fill the member arrays, which are pushed to the mesh once there is one. Handlers run in
 * the middle of these steps and may call Play or Stop.
 */
#include "animation/Animation2D.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "animation/AnimationContainer.h"
#include "animation/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"

namespace gr {

// Makes faces and colors agree with the defaults of Winding and color. No mesh exists yet, so
// nothing is pushed.
Animation2D::Animation2D() {
    faces = Faces[static_cast<std::size_t>(Winding)];
    colors.fill(color);
}

// onDestroy makes the same call, so Forget can run twice for one sprite.
Animation2D::~Animation2D() { leaveContainer(true); }

void Animation2D::onCreate() {
    if (!trans.get()) trans.set(&gameObject());
    Initialize();
    // The constructor filled faces from the default winding; this matches it to whatever Winding
    // holds by now.
    SetWindingOrder(Winding);
    SetColor(glm::vec4(1.0f));
    // The picture a scene sets (event and frame) shows from the start, playing or not.
    SetFrame();
}

void Animation2D::onFirstFrame() {
    if (Autoplay) Play();
}

void Animation2D::onDestroy() { leaveContainer(true); }

// Destruction leaves through Forget, Stop through RemoveAnimation2D. With no container there is
// nothing to leave.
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

// Null covers a missing asset, a bad event and a bad frame alike. The pointer leads into the
// asset's own frame list, so it must not be kept across a change of that list.
const Animation2DFrame* Animation2D::CurrentFramePtr() const {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e || CurrentFrame < 0 || static_cast<std::size_t>(CurrentFrame) >= e->Frames.size()) return nullptr;
    return &e->Frames[static_cast<std::size_t>(CurrentFrame)];
}

const Animation2DFrame* Animation2D::NextFramePtr() const {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e || e->Frames.empty() || CurrentFrame < 0) return nullptr;
    // With 4 frames, frame 1 gives 2, frame 3 stays at 3, and a CurrentFrame of 9 also gives 3.
    // The direction of play is not considered.
    std::size_t next = std::min(static_cast<std::size_t>(CurrentFrame) + 1, e->Frames.size() - 1);
    return &e->Frames[next];
}

// Needs both the sprite's own flag and the container's switch. Tick asks again at each step, so a
// change of either takes effect during a playback.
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
    // Must come first: it proves that the asset exists and that evt is in range, which the next
    // line relies on.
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
    // The asset stores frames per second, playback wants seconds per frame: 25 becomes 0.04. The
    // float argument also selects the duration overload; an int there would be taken as a start
    // frame, so Play(2, 1) and Play(2, 1.0f) differ.
    Play(evt, 1.0f / asset()->Events[static_cast<std::size_t>(evt)].Fps);
}

void Animation2D::Play(int evt, float fps) {
    if (!checkEvent(evt, "Play")) return;
    Play(evt, fps, asset()->Events[static_cast<std::size_t>(evt)].Flags);
}

void Animation2D::Play(int evt, float fps, AnimationFlags flags) {
    if (!checkEvent(evt, "Play")) return;
    const Animation2DEvent& e = asset()->Events[static_cast<std::size_t>(evt)];
    // A backward playback starts at the last frame, 4 in an event of 5. An event without frames
    // gives -1 or 0, and checkFrame refuses both.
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

// The overload the others end in. Everything is checked before anything changes, so a refused call
// leaves a running playback as it was.
void Animation2D::Play(int evt, int frame, float fps, AnimationFlags flags) {
    if (!checkFrame(evt, frame, "Play")) return;
    // Written as a negated comparison so that NaN is refused too. An asset rate of 0 arrives here
    // as an infinite duration and is caught by isfinite.
    if (!(fps > 0.0f) || !std::isfinite(fps)) {
        // A frame of no (or negative) duration would advance without end in one tick.
        Log::error("ANIMATION2D: [" + gameObject().path() + "] Play: frame duration " + std::to_string(fps) + " is not positive");
        return;
    }
    // Ends the old playback without Finished. Stop also clears the frame callback, so a callback
    // meant for the new playback has to be set after Play when the sprite is already playing.
    if (isPlaying) Stop(false);
    CurrentFrame = frame;
    CurrentEvent = evt;
    currentFps = fps;
    currentFlags = flags;
    StartPlaying();
}

// Keeps the event, duration and flags of the last playback; only the frame is new.
void Animation2D::PlayFromFrame(int startFrame) {
    if (!checkFrame(CurrentEvent, startFrame, "PlayFromFrame")) return;
    if (isPlaying) Stop(false);
    CurrentFrame = startFrame;
    StartPlaying();
}

void Animation2D::PlayFromFrameSafe(int startFrame) {
    const Animation2DEvent* e = CurrentEventPtr();
    if (!e) {
        // Called only for its log line: CurrentEventPtr is null in exactly the cases checkEvent
        // reports.
        checkEvent(CurrentEvent, "PlayFromFrameSafe");
        return;
    }
    PlayFromFrame(std::clamp(startFrame, 0, static_cast<int>(e->Frames.size()) - 1));
}

// Expects CurrentEvent, CurrentFrame, currentFps and currentFlags to be set already, because the
// first frame is shown from them. FrameChanged for that frame is raised before Started.
void Animation2D::StartPlaying() {
    // Lets frameStep notice that a handler started another playback while it was advancing this
    // one.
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

// Does not ask whether the sprite was playing, so Stop with signal raises Finished on an idle
// sprite too.
void Animation2D::Stop(bool SendSignal) {
    // Cleared before the handlers run: it ends the loop in frameStep, and a Finished handler that
    // calls Play then starts afresh instead of stopping again.
    isPlaying = false;
    leaveContainer(false);
    // Cleared before Finished is raised, so a callback that a Finished handler sets for the next
    // playback survives.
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

// One long time step can advance several frames. With a duration of 0.05 and 0.12 elapsed,
// NextFrame runs twice and 0.02 is carried over to the next tick.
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

// Called by NextFrame when CurrentFrame has just left the event: wrapToStart is true past the last
// frame (forward) and false below frame 0 (backward). Either way CurrentFrame is put back in range
// before anyone else sees it.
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
    // A non-looping event rests on the frame it finished with, which is already on the quad and
    // needs no new SetFrame.
    CurrentFrame = wrapToStart ? last : 0;
    // Hidden before Stop, so that a Finished handler finds the object inactive and can show it
    // again with lasting effect.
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
            // The callback runs after CurrentFrame has moved but before the new frame is drawn.
            // The frame is looked up after it, since the callback may have chosen another one.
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
    // The duration is a divisor below; the negated test also stops a playback whose duration is
    // NaN.
    if (!e || !(currentFps > 0.0f)) {
        Stop(true);
        return;
    }
    elapsedTime += AnimationClock::frameTime();
    const int count = static_cast<int>(e->Frames.size());
    const int last = count - 1;
    // Whole frames since the start: 0.35 elapsed at 0.1 per frame is 3 steps, which is frame 3
    // forward, or 5 - 3 = 2 backward in an event of 6 frames.
    const int steps = static_cast<int>(elapsedTime / currentFps);
    const int f = GoForward() ? steps : last - steps;
    // Within one frame only the position moves; the quad stays as it is and FrameChanged is not
    // raised.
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
        // The time past the end is dropped. The reset has to come before SetFrameInterpolate,
        // which works out the position from elapsedTime: at 0 the wrapped frame sits exactly on
        // its own anchor.
        elapsedTime = 0.0f;
        CurrentFrame = GoForward() ? 0 : last;
        SetFrameInterpolate(*CurrentFramePtr(), true);
        OnFinished();
        return;
    }
    // f is outside the event here, so CurrentFrame goes back to the last frame played in that
    // direction.
    CurrentFrame = GoForward() ? last : 0;
    if (e->HideAfterStop()) Hide();
    Stop(true);
}

// Showing frames

void Animation2D::SetFrame() {
    // Shows the current frame without raising FrameChanged, and does nothing if the indices point
    // at no frame.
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
    // The winding is set only when it differs, which saves sending the same triangles for each
    // frame.
    if (cur->WindingCCW() && Winding == WindingMode::CW)
        SetWindingOrder(WindingMode::CCW);
    else if (!cur->WindingCCW() && Winding == WindingMode::CCW)
        SetWindingOrder(WindingMode::CW);
}

void Animation2D::SetFrame(const Animation2DFrame& frame, bool SendSignal) {
    ensureOwnMesh();
    applyFrameMaterial(frame.MaterialIndex);
    // Must precede UpdateUVs, which chooses the corner order from Winding.
    followFrameWinding();
    currentPosition = glm::vec3(frame.FramePos - frame.Correct, 0.0f);  // the anchor point
    glm::vec2 centre = frame.FramePos;
    // The object carries the anchor and the quad is centred on Correct. With FramePos (5, 3) and
    // Correct (1, 0.5) the anchor is (4, 2.5), and anchor plus Correct gives FramePos again.
    // Without LocalTransform the object is not moved and the quad itself is centred on FramePos.
    if (LocalTransform) {
        // With stayOnPosition set the transform is moved to the anchor; without it the transform
        // stays put and currentPosition reports where it is.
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
        // On the last frame in the direction of play next equals the current frame, so the sprite
        // holds its position instead of running on.
        next = std::min(CurrentFrame + 1, last);
        stepsDone = static_cast<float>(CurrentFrame);
    } else {
        next = std::max(CurrentFrame - 1, 0);
        stepsDone = static_cast<float>(last - CurrentFrame);
    }
    const Animation2DFrame& n = e->Frames[static_cast<std::size_t>(next)];
    // The part of the current frame already played. At 0.1 per frame, frame 2 and 0.25 elapsed
    // give (0.25 - 0.2) / 0.1 = 0.5, halfway to the next anchor. stepsDone counts from the end
    // when playing backward, to match interpolatedStep.
    float f = (elapsedTime - currentFps * stepsDone) / currentFps;
    return animmath::lerp(cur->FramePos - cur->Correct, n.FramePos - n.Correct, f);
}

void Animation2D::InterpolateFramePosition() {
    glm::vec2 p = interpolatedAnchor();
    transform().setLocalPosition(glm::vec3(p, Trans().localPosition().z));
}

// Unlike SetFrame, this leaves the renderer's material alone and places the object whatever
// LocalTransform says.
void Animation2D::SetFrameInterpolate(const Animation2DFrame& frame, bool SendSignal) {
    ensureOwnMesh();
    followFrameWinding();
    InterpolateFramePosition();
    UpdateUVs(frame.uvRect);
    SetFrameSize(frame.ptRect, frame.Correct);
    if (SendSignal) OnFrameChanged();
}

// Writes the clamped indices back: in an event of 4 frames a CurrentFrame of 9 becomes 3 for later
// calls as well. Null means no asset, no events or an event without frames.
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

// Holds one callback, replacing the previous one. Stop clears it, so it has to be set again for
// each playback.
void Animation2D::SetEvent(int frameNo, Animation2DEventHandler handler) {
    eventFrame = frameNo;
    eventHandler = std::move(handler);
}

void Animation2D::ClearEvent() {
    eventFrame = kNoEventFrame;
    eventHandler = nullptr;
}

// Show and Hide switch the whole scene object, while EnableAndShow and DisableAndHide touch only
// its renderer.
void Animation2D::Show() { gameObject().setActive(true); }

void Animation2D::Hide() { gameObject().setActive(false); }

void Animation2D::SetColor(const glm::vec4& c) {
    color = c;
    colors.fill(c);
    pushColors();
}

// Sends only the triangles. The texture corners depend on Winding as well, so UpdateUVs has to
// follow before the picture is right.
void Animation2D::SetWindingOrder(WindingMode order) {
    Winding = order;
    faces = Faces[static_cast<std::size_t>(order)];
    pushTriangles();
}

void Animation2D::UpdateUVs(const FrameRect& r) {
    // Corners go in vertex order. CW maps the rectangle straight, top-left first; CCW swaps x and
    // xMax, which mirrors the picture left to right.
    if (Winding == WindingMode::CW)
        uvs = {glm::vec2(r.x, r.yMax), glm::vec2(r.x, r.y), glm::vec2(r.xMax, r.y), glm::vec2(r.xMax, r.yMax)};
    else
        uvs = {glm::vec2(r.xMax, r.yMax), glm::vec2(r.xMax, r.y), glm::vec2(r.x, r.y), glm::vec2(r.x, r.yMax)};
    pushUvs();
}

void Animation2D::SetFrameSize(const FrameRect& pt, const glm::vec2& pos) {
    // pt holds two offsets from the centre, not a plain rectangle: (x, y) leads to vertex 1 and
    // (xMax, yMax) to vertex 2, and vertices 3 and 0 are their mirror points. Around (0, 0), the
    // offsets (-2, -1) and (2, -1) give vertices (-2, 1), (-2, -1), (2, -1) and (2, 1). Slanted or
    // rotated quads fit the same form.
    vertices = {glm::vec3(pos.x - pt.xMax, pos.y - pt.yMax, 0.0f), glm::vec3(pos.x + pt.x, pos.y + pt.y, 0.0f),
                glm::vec3(pos.x + pt.xMax, pos.y + pt.yMax, 0.0f), glm::vec3(pos.x - pt.x, pos.y - pt.y, 0.0f)};
    pushVertices();
}

// The mesh

MeshFilter* Animation2D::annMeshFilter() const { return gameObject().getComponent<MeshFilter>(); }

MeshRenderer* Animation2D::meshRenderer() const { return gameObject().getComponent<MeshRenderer>(); }

void Animation2D::pushVertices() {
    // Without a mesh the array just keeps its values; InitAnimationMesh sends them when it makes
    // one. The other push methods work the same way.
    if (annMesh_) annMesh_->setVertices(vertices.data(), vertices.size());  // bounds follow the quad
}

void Animation2D::pushUvs() {
    if (annMesh_) annMesh_->setUvs(uvs.data(), uvs.size());
}

void Animation2D::pushColors() {
    if (annMesh_) annMesh_->setColors(colors.data(), colors.size());
}

void Animation2D::pushTriangles() {
    if (!annMesh_) return;
    std::array<std::uint32_t, 6> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<std::uint32_t>(faces[i]);
    annMesh_->setTriangles(t.data(), t.size());
}

void Animation2D::Initialize() {
    if (initialized_) return;
    ForceInitialize();
}

void Animation2D::ForceInitialize() {
    if (!annMeshFilter()) {
        // initialized_ stays false without a holder, so each shown frame tries again; this flag
        // keeps the log to one line.
        if (!missingHolderLogged_) {
            missingHolderLogged_ = true;
            Log::error("ANIMATION2D: [" + gameObject().path() + "] has no MeshFilter: the sprite plays but is not drawn");
        }
        initialized_ = false;
        return;
    }
    initialized_ = true;
}

void Animation2D::ensureOwnMesh() {
    if (!initialized_) Initialize();
    MeshFilter* holder = annMeshFilter();
    // A mesh the scene put in the holder is a shared asset: the sprite draws on
    // its own, made when it first shows a frame (until then the holder's stays).
    if (holder && (!annMesh_ || holder->mesh() != annMesh_)) InitAnimationMesh();
}

void Animation2D::InitAnimationMesh() {
    MeshFilter* holder = annMeshFilter();
    // Adds a holder if there is none. ensureOwnMesh calls in here only when it has found one, so
    // showing a frame does not add components.
    if (!holder) holder = &gameObject().addComponent<MeshFilter>();
    annMesh_ = std::make_shared<Mesh>(gameObject().name());
    holder->setMesh(annMesh_);
    annMesh_->clear();
    pushVertices();
    pushUvs();
    pushColors();
    SetWindingOrder(Winding);
    // A new mesh starts white: color and the vertex colours are both reset, so a tint has to be
    // set after the mesh is made.
    SetColor(glm::vec4(1.0f));
    currentPosition = glm::vec3(0.0f);
    initialized_ = true;
}

// The sprite adopts this mesh and writes its later quad changes into it; nothing is sent until
// then. With null, the next shown frame makes a mesh of its own.
void Animation2D::SetMesh(MeshPtr mesh) {
    annMesh_ = std::move(mesh);
    MeshFilter* holder = annMeshFilter();
    if (!holder) holder = &gameObject().addComponent<MeshFilter>();
    holder->setMesh(annMesh_);
    initialized_ = annMesh_ != nullptr;
}

void Animation2D::applyFrameMaterial(int index) {
    const AnimationAsset* a = asset();
    // A frame whose index has no material in the asset leaves the renderer as it is.
    if (!a || index < 0 || static_cast<std::size_t>(index) >= a->Materials.size() || !a->Materials[static_cast<std::size_t>(index)]) return;
    MeshRenderer* r = meshRenderer();
    if (!r) return;
    const bool rendererHasNone = r->sharedMaterial() == RenderAssets::defaultMaterial();
    // The same index as last time keeps whatever is on the renderer now, unless that is the
    // default material, which counts as none. The initial -1 matches no valid index, so the first
    // frame applies its material.
    if (index == shownMaterial_ && !rendererHasNone) return;
    r->setSharedMaterial(a->Materials[static_cast<std::size_t>(index)]);
    shownMaterial_ = index;
}

void Animation2D::EnableAndShow() {
    if (MeshRenderer* r = meshRenderer()) r->setEnabled(true);
}

void Animation2D::DisableAndHide() {
    if (MeshRenderer* r = meshRenderer()) r->setEnabled(false);
}

// Pause and resume

void Animation2D::OnPause() {
#ifndef NDEBUG
    Log::info("Animation2D paused");
#endif
    isPaused = true;
    // Has to be saved before Stop, which clears isPlaying. For the same reason a second OnPause
    // before OnResume would record a playing sprite as idle.
    WasPlaying = isPlaying;
    WasHidden = !gameObject().activeSelf();
    Stop(false);
    if (!WasHidden) DisableAndHide();
}

void Animation2D::OnResume() {
#ifndef NDEBUG
    Log::info("Animation2D resumed");
#endif
    isPaused = false;
    // A sprite that was already inactive at the pause stays hidden.
    if (!WasHidden) {
        EnableAndShow();
        Show();
    }
    // From the start of the event, in the direction and at the rate it played.
    if (WasPlaying && checkEvent(CurrentEvent, "OnResume")) Play(CurrentEvent, currentFps, currentFlags);
}

// Copies

void Animation2D::copyInto(Animation2D& copy) const {
    copy.EventsAsset = EventsAsset;
    copy.CurrentFrame = CurrentFrame;
    copy.CurrentEvent = CurrentEvent;
    copy.Interpolate = Interpolate;
    copy.shownMaterial_ = shownMaterial_;  // the renderer's material came with the copy: keep it
    // Comes last because it looks the frame up from the values just copied. It raises no
    // FrameChanged.
    copy.SetFrame();
}

Animation2D* Animation2D::Clone() {
    Transform* parent = gameObject().transform().parent();
    GameObject* o = ObjectCopier::copy(gameObject(), parent ? &parent->gameObject() : nullptr);
    Animation2D* copy = o ? o->getComponent<Animation2D>() : nullptr;
    if (!copy) return nullptr;
    // Gives the copy a mesh of its own, so that frames shown on one sprite cannot redraw the
    // other.
    copy->InitAnimationMesh();
    copyInto(*copy);
    return copy;
}

Animation2D* Animation2D::CloneAnimationOnly() {
    Engine& engine = gameObject().engine();
    Transform* parent = gameObject().transform().parent();
    GameObject* o = engine.createObject(gameObject().name(), parent ? &parent->gameObject() : nullptr);
    const Transform& t = gameObject().transform();
    o->transform().setLocalPosition(t.localPosition());
    o->transform().setLocalRotation(t.localRotation());
    o->transform().setLocalScale(t.localScale());
    MeshRenderer& r = o->addComponent<MeshRenderer>();
    if (MeshRenderer* mine = meshRenderer()) r.setSharedMaterial(mine->sharedMaterial());
    // Added before Initialize runs on the new sprite, which looks for the holder and logs an error
    // if it is absent.
    o->addComponent<MeshFilter>();
    Animation2D& copy = o->addComponent<Animation2D>();
    copy.Initialize();
    copyInto(copy);
    return &copy;
}

// Authoring

void Animation2D::SetFrameInEdit() { SetFrameInEdit(CurrentFrame); }

void Animation2D::SetFrameInEdit(int frame) {
    if (!asset()) {
        Log::info("[Animation2D] EventsAsset does not exists for " + gameObject().name());
        return;
    }
    // Any value is accepted, because GetCurrentFrameSafe clamps it on the next line.
    CurrentFrame = frame;
    const Animation2DFrame* f = GetCurrentFrameSafe();
    if (!f) return;
    ensureOwnMesh();
    if (MeshRenderer* r = meshRenderer()) {
        // A negative index turns into a huge unsigned value and fails the size test below, so no
        // separate check is needed.
        const auto idx = static_cast<std::size_t>(f->MaterialIndex);
        const AnimationAsset* a = asset();
        // Compares with the material actually on the renderer, so unlike applyFrameMaterial this
        // replaces one that other code has put there.
        if (idx < a->Materials.size() && a->Materials[idx] && r->sharedMaterial() != a->Materials[idx]) {
            r->setSharedMaterial(a->Materials[idx]);
            shownMaterial_ = f->MaterialIndex;
        }
    }
    followFrameWinding();
    transform().setLocalScale(glm::vec3(1.0f));
    currentPosition = glm::vec3(f->FramePos - f->Correct, 0.0f);
    glm::vec2 centre = f->FramePos;
    // Moves the transform without asking stayOnPosition, as SetFrame would.
    if (LocalTransform) {
        Trans().setLocalPosition(currentPosition);
        centre = f->Correct;
    }
    UpdateUVs(f->uvRect);
    SetFrameSize(f->ptRect, centre);
}

void Animation2D::SetExternalMaterialInEdit(MaterialPtr material) {
    // shownMaterial_ is left unchanged, so frames with that same index keep this material during
    // playback.
    if (MeshRenderer* r = meshRenderer()) r->setSharedMaterial(std::move(material));
}

void Animation2D::DumpVertexes() const {
#ifndef NDEBUG
    if (!annMesh_) return;
    const auto& v = annMesh_->vertices();
    for (std::size_t i = 0; i < v.size(); ++i)
        Log::info(std::to_string(i) + ": (" + std::to_string(v[i].x) + ", " + std::to_string(v[i].y) + ", " + std::to_string(v[i].z) + ")");
#endif
}

void Animation2D::SetFrameWithoutScript(const AnimationAsset& asset, GameObject& obj, const FrameRect& r, int selectedEvent,
                                        int selectedFrame) {
    if (selectedEvent < 0 || static_cast<std::size_t>(selectedEvent) >= asset.Events.size()) {
        Log::error("ANIMATION2D: [" + obj.path() + "] SetFrameWithoutScript: no event " + std::to_string(selectedEvent));
        return;
    }
    const Animation2DEvent& e = asset.Events[static_cast<std::size_t>(selectedEvent)];
    if (selectedFrame < 0 || static_cast<std::size_t>(selectedFrame) >= e.Frames.size()) {
        Log::error("ANIMATION2D: [" + obj.path() + "] SetFrameWithoutScript: no frame " + std::to_string(selectedFrame));
        return;
    }
    const Animation2DFrame& f = e.Frames[static_cast<std::size_t>(selectedFrame)];
    // A new holder: the old one may share its mesh with other objects.
    if (MeshFilter* old = obj.getComponent<MeshFilter>()) obj.engine().destroy(old);
    MeshFilter& holder = obj.addComponent<MeshFilter>();
    MeshRenderer* renderer = obj.getComponent<MeshRenderer>();
    if (!renderer) renderer = &obj.addComponent<MeshRenderer>();
    const auto idx = static_cast<std::size_t>(f.MaterialIndex);
    if (idx < asset.Materials.size() && asset.Materials[idx]) renderer->setSharedMaterial(asset.Materials[idx]);
    auto mesh = std::make_shared<Mesh>(obj.name());
    const bool ccw = f.WindingCCW();
    // The winding comes straight from the frame, since there is no sprite whose Winding could be
    // followed.
    const auto& faces = Faces[static_cast<std::size_t>(ccw ? WindingMode::CCW : WindingMode::CW)];
    std::array<std::uint32_t, 6> tris{};
    for (std::size_t i = 0; i < tris.size(); ++i) tris[i] = static_cast<std::uint32_t>(faces[i]);
    // The same corner order as in UpdateUVs, and the vertices below use the formula of
    // SetFrameSize; a change there has to be made here too. The rectangle is the caller's r, not
    // the frame's own uvRect.
    std::array<glm::vec2, 4> uv = ccw ? std::array{glm::vec2(r.xMax, r.yMax), glm::vec2(r.xMax, r.y), glm::vec2(r.x, r.y), glm::vec2(r.x, r.yMax)}
                                      : std::array{glm::vec2(r.x, r.yMax), glm::vec2(r.x, r.y), glm::vec2(r.xMax, r.y), glm::vec2(r.xMax, r.yMax)};
    const FrameRect& pt = f.ptRect;
    const glm::vec2 p = f.FramePos;
    std::array<glm::vec3, 4> v = {glm::vec3(p.x - pt.xMax, p.y - pt.yMax, 0.0f), glm::vec3(p.x + pt.x, p.y + pt.y, 0.0f),
                                  glm::vec3(p.x + pt.xMax, p.y + pt.yMax, 0.0f), glm::vec3(p.x - pt.x, p.y - pt.y, 0.0f)};
    mesh->setVertices(v.data(), v.size());
    mesh->setUvs(uv.data(), uv.size());
    mesh->setTriangles(tris.data(), tris.size());
    mesh->setColor(glm::vec4(1.0f));
    holder.setMesh(std::move(mesh));
}

}  // namespace gr
