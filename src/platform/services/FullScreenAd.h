#pragma once
// The one full-screen view of the ad networks and game services: an
// interstitial, a rewarded video, a banner's landing page or the leaderboard.
// It covers the window until its time is up or the player clicks, taps or
// presses a key (once it may be closed; a click or tap closes it on release). It appears in the frame after it was
// asked for and says so then; when it goes, its closed call comes a frame
// later. Headless it is "shown" for its time with no picture.
//
//   pending --(next frame)--> open --(time up / click, tap, key)--> closed (called next frame)

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace gr {

class Engine;
class ServiceQueue;

enum class FullScreenKind { Interstitial, RewardedVideo, BannerLanding, LocationInterstitial, Leaderboard };
const char* fullScreenKindName(FullScreenKind k);

struct FullScreenDef {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string title;                 // the heading of the view
    std::string unit;                  // unit id, location or leaderboard id
    std::vector<std::string> lines;    // body text (the leaderboard's rows)
    double seconds = 5.0;              // closes by itself after this long; infinity: only by the player
    double closableAfter = 1.0;        // a click, tap or key closes it once it has been up this long
    std::function<void()> opened;                  // in the frame it appears
    std::function<void(bool timeUp)> closed;       // in the frame after it went; timeUp: it ran its full time
};

// What the overlay draws.
struct FullScreenView {
    bool open = false;
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string title;
    std::string unit;
    std::vector<std::string> lines;
    double shownFor = 0.0;   // seconds since it appeared
    double seconds = 0.0;    // its full time (infinity: until closed)
    bool closable = false;   // a click, tap or key would close it now
};

class FullScreenAd {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    FullScreenAd(Engine& engine, ServiceQueue& queue);

    // false (and a line) when another view is up or about to be.
    bool present(FullScreenDef def);
    // Closes it now (its closed call still comes a frame later).
    void close();
    bool busy() const { return state_ != State::Idle; }
    bool isOpen() const { return state_ == State::Open; }
    // It went this frame: the click that closed it is still its own, not the game's.
    bool closedThisFrame() const;
    const FullScreenView& view() const { return view_; }
    FullScreenKind kind() const { return def_.kind; }

    // Each frame: appear when due, count the time, close on time or input.
    void update();

private:
    enum class State { Idle, Pending, Open };
    void finish(bool timeUp);

    Engine& engine_;
    ServiceQueue& queue_;
    State state_ = State::Idle;
    FullScreenDef def_;
    FullScreenView view_;
    std::uint64_t askedFrame_ = 0;
    double openedAt_ = 0.0;
    std::uint64_t closedFrame_ = 0;
    bool armed_ = false;  // a click or tap began while it could be closed: its release closes it
};

}  // namespace gr
