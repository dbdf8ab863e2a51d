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
//
// Drawing: the object's MeshFilter holds the sprite's own four-vertex mesh
// (made when the sprite first shows a frame; a mesh the scene put in the
// holder is a shared asset, never written, and stays until then), and every
// change of the quad's arrays is handed to it at once. The object's MeshRenderer draws it with the asset's
// material of the frame shown. A material that code has put on the renderer
// since (a cross-fade's blend material, a tint's own copy, the blur's opacity
// material) stays as long as the frames draw from the same atlas; a frame from
// another atlas puts that atlas's material on. A sprite whose object has no
// MeshFilter logs one error line and plays without drawing.

#include <any>
#include <array>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "animation/Animation2DEvent.h"
#include "animation/Animation2DFrame.h"
#include "animation/AnimationAsset.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gr {

class MeshFilter;
class MeshRenderer;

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
    bool WasPlaying = false;   // saved by OnPause
    bool WasHidden = false;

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

    // Drawing
    void Initialize();       // finds the mesh holder, once
    void ForceInitialize();  // the same again
    void InitAnimationMesh();
    void SetMesh(MeshPtr mesh);
    const MeshPtr& annMesh() const { return annMesh_; }
    MeshFilter* annMeshFilter() const;
    MeshRenderer* meshRenderer() const;
    void EnableAndShow();   // the renderer on
    void DisableAndHide();  // the renderer off

    // Pause and resume (object messages "OnPause", "OnResume"; an argument is ignored).
    void OnPause();
    void OnResume();

    // Copies, under the same parent, showing the same frame. Clone copies the
    // whole scene object; CloneAnimationOnly makes a bare object with a
    // renderer on the same material, a mesh holder and a sprite.
    Animation2D* Clone();
    Animation2D* CloneAnimationOnly();

    // Authoring: show the clamped current frame as frame display does, without
    // playing (the object is placed at its anchor when LocalTransform is set).
    void SetFrameInEdit();
    void SetFrameInEdit(int frame);
    void SetExternalMaterialInEdit(MaterialPtr material);
    void DumpVertexes() const;  // debug builds only: one line per mesh vertex
    // One frame on a plain object without the component: a mesh holder with a
    // new four-vertex mesh named after the object, a renderer if it has none,
    // the frame's material, its texture coordinates (from uvRect) and vertices
    // around its FramePos.
    static void SetFrameWithoutScript(const AnimationAsset& asset, GameObject& obj, const FrameRect& uvRect, int selectedEvent,
                                      int selectedFrame);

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
    void applyFrameMaterial(int materialIndex);
    void copyInto(Animation2D& copy) const;
    // The arrays to the mesh, each after it changed.
    void pushVertices();
    void pushUvs();
    void pushColors();
    void pushTriangles();
    void ensureOwnMesh();

    AnimationFlags currentFlags = AnimationFlags::EVENT_ONCE;
    glm::vec3 currentPosition{0.0f};
    bool isPaused = false;
    bool isPlaying = false;
    unsigned playbackSerial_ = 0;  // counts playbacks started
    bool initialized_ = false;
    bool missingHolderLogged_ = false;
    MeshPtr annMesh_;               // the sprite's own mesh, in the object's MeshFilter
    int shownMaterial_ = -1;        // the asset material index last put on the renderer
};

}  // namespace gr
