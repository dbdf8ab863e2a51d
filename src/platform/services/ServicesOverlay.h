#pragma once
// Draws what the ad networks and game services put on the screen, in front
// of everything the game draws: the banner strip and the one full-screen view
// (interstitial, rewarded video, banner landing page, leaderboard). It also
// takes every overlay click that lands on them, so no overlay button under
// an ad fires. It lives on one object that survives scene loads, made by
// PlatformServices. Headless it makes the same calls and draws nothing.

#include <array>

#include "platform/ui/Overlay.h"

namespace gr {

class ServicesOverlay final : public OverlayComponent {
public:
    static constexpr int kDepth = -100000;           // in front of fades (-1000) and every popup
    static constexpr const char* kObjectName = "ServicesOverlay";

    void onOverlay(Overlay& overlay) override;

private:
    void drawBanner(Overlay& o);
    void drawFullScreen(Overlay& o);
    std::array<char, 96> scratch_{};  // per-frame texts, formatted without allocating
};

}  // namespace gr
