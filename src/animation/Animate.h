#pragma once
// The scene-wide keyframe scheduler. A keyframe is started (replacing a running
// keyframe that declares itself equal to it, without a Finished event for the
// old one), updated once per frame until it reports completion, then stopped,
// announced through Finished with its id, and dropped. Ids are the caller's:
// several keyframes may share one, and they play no part in replacement.
//
// The walk over Animations re-reads the count at every step, so keyframes
// started from a Finished handler (or from another keyframe) during the walk
// get their first Update in that same walk.

#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "animation/Ease.h"
#include "animation/EaseDelegates.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/Component.h"

namespace gr {

class Animation2D;
class AlphaToParam;
class AudioSource;
class Camera;
class ColorLerp;
class Material;
class TextureLerp;
class TextureLerpNoAlpha;
class Transform;

class Animate : public Component {
public:
    static constexpr std::size_t kReservedKeyframes = 256;  // keyframes running at once before the list grows

    // The keyframe contract, in the order the scheduler uses it.
    class IAnimateKeyFrame {
    public:
        virtual ~IAnimateKeyFrame() = default;
        virtual void Start() = 0;   // once, before the first Update
        virtual void Stop() = 0;    // on completion, replacement or stop
        virtual bool Update() = 0;  // one frame; false once complete
        // Whether this running keyframe is to be replaced by (or found as) obj.
        virtual bool IsEqual(const IAnimateKeyFrame& obj) const = 0;
        virtual int GetId() const = 0;
    };

    // What a CameraSettings keyframe applies; TurnOffAutoCam is carried and has no effect.
    enum class CameraSettingsFlags : int { None = 0, Fov = 1, Position = 2, Rotation = 4, Scale = 8, TurnOffAutoCam = 16 };

    // The texture and colour keyframes, reachable by the names scenes' code uses.
    using TextureLerp = gr::TextureLerp;
    using TextureLerpNoAlpha = gr::TextureLerpNoAlpha;
    using ColorLerp = gr::ColorLerp;
    using AlphaToParam = gr::AlphaToParam;

    // One instant action of a command group keyframe.
    class ICommand {
    public:
        virtual ~ICommand() = default;
        virtual void Execute() = 0;
    };

    // Factor-shaped interpolations of floats; the factor is clamped to [0, 1].
    class Interpolations {
    public:
        static float Sinerp(float start, float end, float value);  // factor sin(value * pi/2)
        static float Coserp(float start, float end, float value);  // factor 1 - cos(value * pi/2)
    };

    using KeyFrame = std::shared_ptr<IAnimateKeyFrame>;
    using Command = std::shared_ptr<ICommand>;
    using AnimateEventHandler = std::function<void(int id)>;
    using AnimateInvokeHandler = std::function<void(int id, const std::any& param)>;

    // Ease callbacks of the float keyframe, by Ease value 0..3.
    static const std::array<EaseFloat, 4> FloatDelegates;
    // Set to end a sequence early: the next sequence whose member completes ends
    // there and clears the flag.
    static bool StopSequence;

    Animate();
    ~Animate() override;

    // The scheduler of the loaded scenes, found on first use and cached; none
    // (and a log line) when the scene has no Animate.
    static Animate* Instance();

    void Initialize();
    // The first running keyframe, in list order, whose IsEqual(keyFrame) is true.
    IAnimateKeyFrame* FindKeyframe(const IAnimateKeyFrame& keyFrame) const;

    void StartKeyFrame(KeyFrame keyFrame);
    void StopKeyFrame(IAnimateKeyFrame& keyFrame);
    void Stop(int id);
    // Stops every running keyframe (Stop of each, in list order) and empties the
    // list, raising no Finished, as Stop(id) does for one id. Keyframes started
    // by those Stop calls keep running.
    void StopAll();
    bool IsPlaying(int id) const;
    bool IsPlaying(const IAnimateKeyFrame& keyFrame) const;

    MulticastEvent<int> Finished;
    void OnFinished(int id);

    // Convenience operations: each builds one keyframe, starts it and returns it.
    // `speed` is a rate (fraction of the way per second) or, for the eased forms
    // with delay and ease, the duration in seconds.
    KeyFrame MoveTo(int id, Transform& obj, const glm::vec3& dst, float speed);
    KeyFrame MoveTo(int id, Transform& obj, const glm::vec3& dst, float speed, float delay, Ease ease);
    KeyFrame AlphaTo(int id, std::shared_ptr<Material> obj, float dst, float speed, float delay, Ease ease);
    KeyFrame Animation2DMoveTo(int id, Animation2D& obj, const glm::vec2& dst, float speed);
    KeyFrame RotateTo(int id, Transform& obj, const glm::quat& dst, float speed);
    KeyFrame RotateTo(int id, Transform& obj, const glm::vec3& dst, float speed, float delay, Ease ease);
    KeyFrame AnnRotateTo(int id, Animation2D& obj, float dst, float speed);
    KeyFrame ScaleTo(int id, Transform& obj, const glm::vec3& dst, float speed);
    KeyFrame ScaleTo(int id, Transform& obj, const glm::vec3& dst, float speed, float delay, Ease ease);
    KeyFrame PlaySequence(int id, std::vector<KeyFrame> keyFrames);
    KeyFrame PlaySequence(std::vector<KeyFrame> keyFrames);
    KeyFrame PlayTimeKeyFrame(int id, float time, KeyFrame frame);
    KeyFrame PlayAnimation2D(int id, Animation2D& anim, int eventName);
    KeyFrame RotateAroundLerp(int id, Transform& src, const glm::vec3& point, const glm::vec3& around, float end, float speed);
    KeyFrame CamSizeLerp(int id, Camera& c, float target, float speed);
    // On the scene's main camera.
    KeyFrame CamSizeLerp(int id, float target, float speed);
    KeyFrame AudioFade(int id, AudioSource& a, float target, float speed);

    std::vector<KeyFrame> Animations;  // running keyframes, in the order they were started
    bool isInitialized = false;

    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void removeFromList(const IAnimateKeyFrame& keyFrame);

    static Animate* instance;
};

constexpr Animate::CameraSettingsFlags operator|(Animate::CameraSettingsFlags a, Animate::CameraSettingsFlags b) {
    return static_cast<Animate::CameraSettingsFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(Animate::CameraSettingsFlags set, Animate::CameraSettingsFlags f) {
    return (static_cast<int>(set) & static_cast<int>(f)) != 0;
}

}  // namespace gr
