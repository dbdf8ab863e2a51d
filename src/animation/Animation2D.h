#pragma once
// A sprite: plays frame animations of an AnimationAsset on its scene object.
// Frames advance on frame time (the AnimationContainer ticks every playing
// sprite), loop or stop at the end of an event, optionally play backwards, and
// optionally interpolate the object's position between frames. Each shown
// frame fills the quad's four vertices, texture coordinates, colours and the
// six triangle indices of the current winding.
//
// Events: Started when a playback starts; FrameChanged for every frame shown
// with signal; Finished at every wrap of a looping event, at the end of a
// non-looping one and at every Stop with signal (a new Play stops the old
// playback without it); the frame callback (SetEvent) when playback reaches
// its frame.
//
// Index checks: an event or frame outside the asset is logged and the call is
// ignored (it never reads past the asset); only PlayFromFrameSafe and
// GetCurrentFrameSafe clamp.

#include <any>
#include <array>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "animation/Animation2DEvent.h"
#include "animation/Animation2DFrame.h"
#include "animation/AnimationAsset.h"
#include "animation/MulticastEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

enum class WindingMode { CCW = 0, CW = 1 };

constexpr auto enumMembers(WindingMode*) { return std::array{EnumMember{"CCW", 0}, EnumMember{"CW", 1}}; }

class Animation2D : public Component {
public:
    using Animation2DEventHandler = std::function<void(Animation2D&)>;

    // The exporter's screen: 480 x 320 pixels, one pixel = 0.1 world unit.
    static constexpr float ScreenWidth = 48.0f;
    static constexpr float ScreenHeight = 32.0f;
    static constexpr float ScreenScaleX = 0.1f;
    static constexpr float ScreenScaleY = 0.1f;
    static constexpr int kNoEventFrame = -100;  // the frame callback is off
    // Triangle indices of the quad by winding: vertices are top-left,
    // bottom-left, bottom-right, top-right of the (unmirrored) frame.
    static constexpr std::array<std::array<int, 6>, 2> Faces = {{{0, 1, 3, 3, 1, 2}, {0, 3, 1, 3, 2, 1}}};

    Animation2D();
    ~Animation2D() override;

    MulticastEvent<Animation2D&> Started;
    MulticastEvent<Animation2D&> Finished;
    MulticastEvent<Animation2D&> FrameChanged;
    MulticastEvent<Animation2D&> ProgressEnd;

    // Scene-set
    AnimationAssetRef EventsAsset;
    int CurrentFrame = 0;
    int CurrentEvent = 0;
    bool Autoplay = false;
    WindingMode Winding = WindingMode::CCW;
    bool LocalTransform = true;
    bool Interpolate = false;
    ObjectRef trans;                  // the transform the frames move; none means the sprite's own
    float currentFps = 0.033333335f;  // the duration of one frame in seconds, whatever the name says
    bool stayOnPosition = false;

    std::any UserData;  // free for client code

    // The quad
    std::array<glm::vec3, 4> vertices{};
    std::array<glm::vec4, 4> colors{};
    std::array<glm::vec2, 4> uvs{};
    std::array<int, 6> faces{};
    glm::vec4 color{1.0f};

    int eventFrame = kNoEventFrame;
    Animation2DEventHandler eventHandler;
    float elapsedTime = 0.0f;  // since the playback started (frame mode: since the last frame change)

    // Properties
    const AnimationAsset* asset() const { return EventsAsset.get(); }
    const Animation2DEvent* CurrentEventPtr() const;
    const Animation2DFrame* CurrentFramePtr() const;
    const Animation2DFrame* NextFramePtr() const;  // CurrentFrame + 1, held at the last frame
    bool CanInterpolate() const;
    bool GoReverse() const { return hasFlag(currentFlags, AnimationFlags::EVENT_REVERSE); }
    bool GoForward() const { return !GoReverse(); }
    const glm::vec3& CurrentPosition() const { return currentPosition; }
    bool IsPaused() const { return isPaused; }
    bool IsPlaying() const { return isPlaying; }
    AnimationFlags PlaybackFlags() const { return currentFlags; }
    Transform& Trans() const;  // `trans`, or the sprite's own transform

    // Playing. `fps` is the frame duration in seconds.
    void Play();
    void Play(int evt);
    void Play(int evt, float fps);
    void Play(int evt, float fps, AnimationFlags flags);
    void Play(int evt, AnimationFlags flags);
    void Play(int evt, int frame);
    void Play(int evt, int frame, float fps, AnimationFlags flags);
    void PlayFromFrame(int startFrame);
    void PlayFromFrameSafe(int startFrame);
    void Stop() { Stop(true); }
    void Stop(bool SendSignal);

    // Showing a frame
    void SetFrame();
    void SetFrame(int frame) { SetFrame(frame, true); }
    void SetFrame(int frame, bool SendSignal);
    void SetFrame(int evt, int frame) { SetFrame(evt, frame, true); }
    void SetFrame(int evt, int frame, bool sendSignal);
    void SetFrame(const Animation2DFrame& frame, bool SendSignal);
    void SetFrameInterpolate(const Animation2DFrame& frame, bool SendSignal);
    void InterpolateFramePosition();
    const Animation2DFrame* GetCurrentFrameSafe();

    void SetEvent(int frameNo, Animation2DEventHandler handler);
    void ClearEvent();

    void Show();
    void Hide();
    void SetColor(const glm::vec4& c);
    void SetWindingOrder(WindingMode order);
    void UpdateUVs(const FrameRect& uvRect);
    void SetFrameSize(const FrameRect& ptRect, const glm::vec2& pos);
    void SetFrameSize(const FrameRect& ptRect) { SetFrameSize(ptRect, glm::vec2(0.0f)); }
    void SetFrameSizeNoCorrect(const FrameRect& ptRect) { SetFrameSize(ptRect, glm::vec2(0.0f)); }

    void OnStarted() { Started.raise(*this); }
    void OnFinished() { Finished.raise(*this); }
    void OnFrameChanged() { FrameChanged.raise(*this); }
    void OnProgressEnd() { ProgressEnd.raise(*this); }

    // One time step; called by the AnimationContainer while playing.
    void Tick();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    bool checkEvent(int evt, const char* what) const;
    bool checkFrame(int evt, int frame, const char* what) const;
    void StartPlaying();
    void NextFrame();
    void frameStep();
    void interpolatedStep();
    void endOfEvent(bool wrapToStart);
    void followFrameWinding();
    // Position between the anchors of the current frame and the next one in the
    // direction of play.
    glm::vec2 interpolatedAnchor() const;
    void leaveContainer(bool forget);
    void fireFrameCallback();

    AnimationFlags currentFlags = AnimationFlags::EVENT_ONCE;
    glm::vec3 currentPosition{0.0f};
    bool isPaused = false;
    bool isPlaying = false;
    unsigned playbackSerial_ = 0;  // counts playbacks started
};

}  // namespace gr
