#pragma once
// Chooses the scale of the 3D pass (the share of the window's width and height
// the cameras draw at) so that frames keep to a time budget: the display's
// refresh interval when frames wait for it, 1/120 s otherwise.
//
// It judges frames a window at a time. It steps down when the typical frame is
// over the budget or when several frames in the window miss it badly, down to
// the scale its pixel model says fits (a frame's cost taken as growing with the
// pixel count, the square of the scale). It steps up one step at a time, only
// when even the next step's predicted frame stays well under the budget, and
// while frames wait for the display (where a frame's own cost cannot be seen)
// by trying the next step after a calm spell. A step up that goes over again
// soon is not tried again for a while, the while doubling each time, so the
// scale does not pump. A step down that does not make frames faster (what costs
// is not the pixels: the stretch itself, another program on the cores) is
// taken back, and stepping below that scale waits a while, doubling likewise. Held frames (the intro, a paused game) change nothing
// and are not judged. Where the 3D at full scale is drawn straight into the window and below it into a
// target of its own (a window with a depth buffer), the scales just under full are left out: there the
// target and its stretch cost about what a tenth fewer pixels save, and every size tried is another
// target's memory, so the scale goes from full straight to kHighestBelowDirect and back.
// Pure arithmetic on the times it is given: no clock, no GL.

#include <array>
#include <cstddef>

namespace gr {

class RenderScaleChooser {
public:
    static constexpr float kMinScale = 0.5f;   // below half the 3D turns to blocks
    static constexpr float kMaxScale = 1.0f;
    static constexpr float kStep = 0.05f;      // about a tenth of the pixels at full scale
    static constexpr int kWindow = 30;         // frames judged together: a quarter second at 120 a second
    static constexpr int kSettleFrames = 4;    // frames after a change or a hold that are not judged (a new target, a resumed game)
    static constexpr float kOverMedian = 0.95f;  // uncapped: a typical frame above this share of the budget is too slow
    static constexpr float kAim = 0.85f;       // a step down aims the typical frame here, leaving room for noise
    static constexpr float kUpMedian = 0.80f;  // uncapped: a step up only when the next step's predicted frame is under this share
    static constexpr float kMissCapped = 1.5f;    // waiting for the display, a frame this long missed a refresh
    static constexpr float kMissUncapped = 2.0f;  // without waiting, one this long is a visible hitch
    static constexpr int kMaxMisses = 3;       // misses in one window that call for a step down
    static constexpr double kProbeSeconds = 4.0;     // capped: calm this long before trying the next step up
    static constexpr double kPumpSeconds = 8.0;      // a step down this soon after a step up means the step up was wrong
    static constexpr double kFirstBackoff = 8.0;     // then the step up is not tried for this long, doubling each time
    static constexpr double kMaxBackoff = 128.0;
    static constexpr double kForgiveSeconds = 60.0;  // a minute without a failed step up forgets the backoff
    static constexpr double kNoGain = 0.95;          // a step down that leaves the typical frame above this share of before did not help
    static constexpr float kHighestBelowDirect = 0.75f;  // with full scale drawn straight into the window: the highest scale below it

    RenderScaleChooser() : RenderScaleChooser(kMaxScale) {}
    explicit RenderScaleChooser(float start);

    // The frame-time budget in seconds; capped when frames wait for the display's refresh.
    void setBudget(double seconds, bool capped);
    double budget() const { return budget_; }
    bool capped() const { return capped_; }

    // One finished frame: its wall time in seconds. Held frames are not judged. Returns the scale for the next frame.
    float frame(double seconds, bool held);
    float scale() const { return scale_; }
    // Puts the scale somewhere (a scene's remembered scale) and starts judging afresh.
    void reset(float scale);

    // Full scale is drawn straight into the window, anything less into a target of its own: the scales
    // between kHighestBelowDirect and full are not used.
    void setFullScaleDirect(bool direct);

    // Whole steps between the bounds; snaps a value into them.
    static float snap(float scale);
    int changes() const { return changes_; }  // steps taken so far, up or down

private:
    void judge();
    void change(float to);
    float usable(float to, bool up) const;  // a scale in the gap under full goes up to full or down below it
    void restartWindow(int settle);
    double median() const;

    float scale_;
    double budget_ = 1.0 / 120.0;
    bool capped_ = false;
    std::array<double, kWindow> window_{};
    int count_ = 0;
    int settle_ = 0;
    double now_ = 0.0;           // seconds of frames seen, held ones included
    double calmSince_ = 0.0;     // capped: since when no window missed
    double lastUp_ = -1e9;       // when the last step up happened
    float lastUpFrom_ = kMaxScale;
    double upBlockedUntil_ = 0.0;
    float ceiling_ = kMaxScale;  // while blocked, the scale a failed step up reached is not tried
    double backoff_ = kFirstBackoff;
    double lastFailedUp_ = -1e9;
    bool checkDown_ = false;     // the next window tells whether the last step down helped
    float lastDownFrom_ = kMaxScale;
    double lastDownMedian_ = 0.0;
    float floor_ = kMinScale;    // while blocked, no step down below this
    double floorUntil_ = 0.0;
    double downBackoff_ = kFirstBackoff;
    int changes_ = 0;
    bool fullScaleDirect_ = false;
};

}  // namespace gr
