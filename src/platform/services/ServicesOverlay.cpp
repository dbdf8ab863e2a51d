/*
 * Draws the open full-screen view or, when there is none, the top banner, and takes the overlay
 * clicks that land on it. Each onOverlay() pass reads the state afresh from PlatformServices, so
 * nothing here has to be told when an ad opens or closes. Full-screen sizes scale with the
 * window's height, banner sizes with the ad network's density. Both drawing methods paint from
 * back to front and end by draining clicks over their whole rectangle.
 */
#include "platform/services/ServicesOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/services/BannerView.h"
#include "platform/services/PlatformServices.h"

namespace gr {

namespace {

constexpr float kReferenceHeight = 720.0f;  // layout sizes below are for a 720-pixel-high window
constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.97f};
constexpr glm::vec4 kCard{0.11f, 0.13f, 0.17f, 1.0f};
constexpr glm::vec4 kHero{0.86f, 0.42f, 0.10f, 1.0f};     // the game's orange
constexpr glm::vec4 kHeroDark{0.30f, 0.13f, 0.04f, 1.0f};
constexpr glm::vec4 kMuted{0.62f, 0.66f, 0.72f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBarBack{0.22f, 0.25f, 0.30f, 1.0f};
constexpr glm::vec4 kBanner{0.08f, 0.30f, 0.36f, 0.96f};
constexpr glm::vec4 kBannerEdge{0.86f, 0.42f, 0.10f, 1.0f};

// Rounds the scaled size to a whole number: 18 at a scale of 1.05 is 18.9 and becomes 19.
TextStyle style(float size, const glm::vec4& color, TextAlign align) {
    TextStyle s;
    s.fontSize = std::round(size);
    s.color = color;
    s.alignment = align;
    return s;
}

const char* heading(FullScreenKind k) {
    switch (k) {
        case FullScreenKind::Interstitial:
        case FullScreenKind::LocationInterstitial: return "ADVERTISEMENT";
        case FullScreenKind::RewardedVideo: return "REWARDED VIDEO";
        case FullScreenKind::BannerLanding: return "ADVERTISER'S PAGE";
        case FullScreenKind::Leaderboard: return "LEADERBOARD";
    }
    return "";
}

}  // namespace

// The order decides who gets the clicks: an open view covers the banner, so the banner is neither
// drawn nor allowed to take any. On the frame a view closes, its leftover clicks are drained
// before the banner is looked at.
void ServicesOverlay::onOverlay(Overlay& o) {
    PlatformServices* s = PlatformServices::current();
    if (!s) return;
    if (s->fullScreen().isOpen()) {
        drawFullScreen(o);
        return;
    }
    if (s->fullScreen().closedThisFrame()) {
        // The release that closed it comes through the pass after it went: it is still the view's.
        const glm::vec4 full{0.0f, 0.0f, o.screenWidth(), o.screenHeight()};
        // Each true is one click taken, so the loop runs until none is left; taking it is the
        // whole effect.
        while (o.invisibleButton(full)) {
        }
    }
    if (s->ads().topBanner()) drawBanner(o);
}

// Relies on onOverlay() having found both the services object and a top banner; neither pointer is
// tested again.
void ServicesOverlay::drawBanner(Overlay& o) {
    BannerView* b = PlatformServices::current()->ads().topBanner();
    const ScreenRect r = AdNetwork::bannerRect(*b);
    const float d = AdNetwork::density();
    const glm::vec4 rect{r.x, r.y, r.w, r.h};
    // Lower depths are nearer the viewer, so one more than kDepth puts the banner just behind a
    // full-screen view.
    o.setDepth(kDepth + 1);
    o.drawTexture(rect, nullptr, kBannerEdge);
    // Inset by d on every side, which leaves the edge colour showing as a border.
    o.drawTexture({r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}, nullptr, kBanner);
    const glm::vec4 badge{r.x + 4 * d, r.y + 4 * d, 22 * d, 12 * d};
    o.drawTexture(badge, nullptr, kBannerEdge);
    o.label(badge, "Ad", style(9 * d, kWhite, TextAlign::MiddleCenter));
    // The headline sits at the bottom of the upper 62 percent and the unit line at the top of the
    // remaining 38, so the two meet. The width leaves 30 d for the badge and 4 d at the right.
    o.label({r.x + 30 * d, r.y, r.w - 34 * d, r.h * 0.62f}, "GUNROAD  Monster trucks. Big guns.",
            style(14 * d, kWhite, TextAlign::LowerLeft));
    // snprintf cuts the text at 95 characters and a terminator, so a long unit id is shortened
    // rather than overrunning the buffer.
    std::snprintf(scratch_.data(), scratch_.size(), "Test banner of the local ad network - %s", b->unitId().c_str());
    o.label({r.x + 30 * d, r.y + r.h * 0.62f, r.w - 34 * d, r.h * 0.38f}, scratch_.data(),
            style(8 * d, kMuted, TextAlign::UpperLeft));
    // Clicks on the banner are the banner's (the network opens its page on the press).
    while (o.invisibleButton(rect)) {
    }
}

void ServicesOverlay::drawFullScreen(Overlay& o) {
    const FullScreenView& v = PlatformServices::current()->fullScreen().view();
    const float W = o.screenWidth(), H = o.screenHeight();
    // A window 1080 high gives 1.5. One 300 high would give 0.42 and is held at 0.5, so the text
    // does not shrink further.
    const float k = std::max(0.5f, H / kReferenceHeight);
    const glm::vec4 full{0.0f, 0.0f, W, H};
    o.setDepth(kDepth);
    o.drawTexture(full, nullptr, kBackdrop);

    // The card takes a share of the window up to a cap. At 1280 by 720 the caps win, giving 980 by
    // 580 with its corner at 150, 70.
    const float cw = std::min(W * 0.84f, 980.0f * k), ch = std::min(H * 0.82f, 580.0f * k);
    const float cx = std::floor((W - cw) * 0.5f), cy = std::floor((H - ch) * 0.5f);
    const float pad = 24.0f * k;
    o.drawTexture({cx, cy, cw, ch}, nullptr, kCard);

    // Header: what it is, and which unit.
    o.label({cx + pad, cy + pad * 0.6f, cw * 0.5f, 28 * k}, heading(v.kind), style(18 * k, kMuted, TextAlign::MiddleLeft));
    if (v.kind != FullScreenKind::Leaderboard) {
        std::snprintf(scratch_.data(), scratch_.size(), "local test ad - %s", v.unit.c_str());
        o.label({cx + cw * 0.5f, cy + pad * 0.6f, cw * 0.5f - pad, 28 * k}, scratch_.data(),
                style(15 * k, kMuted, TextAlign::MiddleRight));
    }

    const float bodyY = cy + pad * 0.6f + 40 * k;
    // The body gets what header and footer leave: for a card 580 high at scale 1 that is 580 -
    // 54.4 - 96 = 429.6. The footer starts 80 above the card's bottom, so 16 of the 96 is a gap.
    const float bodyH = ch - (bodyY - cy) - 96 * k;
    const glm::vec4 body{cx + pad, bodyY, cw - 2 * pad, bodyH};
    switch (v.kind) {
        case FullScreenKind::Interstitial:
        case FullScreenKind::LocationInterstitial:
        case FullScreenKind::RewardedVideo: {
            o.drawTexture(body, nullptr, kHeroDark);
            // Rectangles are x, y, width, height, so body.z is the width and body.w the height.
            // The bright band covers 62 percent, shared by title (40) and slogan (22); the line
            // below gets the other 38.
            o.drawTexture({body.x, body.y, body.z, body.w * 0.62f}, nullptr, kHero);
            o.label({body.x, body.y, body.z, body.w * 0.40f}, "GUNROAD", style(84 * k, kWhite, TextAlign::LowerCenter));
            o.label({body.x, body.y + body.w * 0.40f, body.z, body.w * 0.22f}, "Monster trucks. Big guns. Endless road.",
                    style(28 * k, kWhite, TextAlign::MiddleCenter));
            const char* line = v.kind == FullScreenKind::RewardedVideo ? "Watch to the end to earn your reward"
                                                                     : "Play it again: every run pays in cash";
            o.label({body.x, body.y + body.w * 0.62f, body.z, body.w * 0.38f}, line,
                    style(24 * k, kWhite, TextAlign::MiddleCenter));
            break;
        }
        case FullScreenKind::BannerLanding:
            o.label(body, "You left the game for the advertiser's page.\nNothing was bought; the game is waiting.",
                    style(28 * k, kWhite, TextAlign::MiddleCenter));
            break;
        case FullScreenKind::Leaderboard: {
            const float row = 34.0f * k;
            // Only whole rows are drawn: a body 429.6 high holds 12 rows of 34, and further lines
            // are left out.
            const int rows = std::min(static_cast<int>(v.lines.size()), static_cast<int>(body.w / row));
            for (int i = 0; i < rows; ++i) {
                const std::string& l = v.lines[static_cast<std::size_t>(i)];
                // A leading space is what marks a score row, so whoever fills the lines must keep
                // it.
                const bool board = l.empty() || l[0] != ' ';  // a leaderboard's name, above its rows
                o.label({body.x, body.y + row * static_cast<float>(i), body.z, row}, l,
                        style((board ? 24 : 26) * k, board ? kMuted : kWhite, TextAlign::MiddleLeft));
            }
            break;
        }
    }

    // Footer: time left as a bar, and how to close it.
    const float footY = cy + ch - 80 * k;
    // A view with an infinite or zero duration gets no bar or countdown, which also keeps the
    // division below away from zero.
    const bool timed = std::isfinite(v.seconds) && v.seconds > 0.0;
    if (timed) {
        // The bar fills as time passes: 2 of 5 seconds gives 0.4. The clamp keeps it inside its
        // track if the view stays up longer.
        const float f = static_cast<float>(std::clamp(v.shownFor / v.seconds, 0.0, 1.0));
        o.drawTexture({cx + pad, footY, cw - 2 * pad, 8 * k}, nullptr, kBarBack);
        o.drawTexture({cx + pad, footY, (cw - 2 * pad) * f, 8 * k}, nullptr, kHero);
    }
    const char* hint = "Click, tap or press a key to close";
    if (v.kind == FullScreenKind::BannerLanding) hint = "Click, tap or press a key to return to the game";
    if (timed) {
        // Rounds up, so 2.7 seconds left reads as 3 and 0 appears only at the end. The tiny
        // subtraction keeps a remainder of 3 plus rounding noise from showing as 4.
        const int left = std::max(0, static_cast<int>(std::ceil(v.seconds - v.shownFor - 1e-6)));
        const bool video = v.kind == FullScreenKind::RewardedVideo;
        // The countdown offers a way out only while the view can be closed.
        if (!v.closable)
            std::snprintf(scratch_.data(), scratch_.size(), video ? "Reward in %d s" : "Closes in %d s", left);
        else
            std::snprintf(scratch_.data(), scratch_.size(),
                          video ? "Reward in %d s - click, tap or press a key to skip it" : "Closes in %d s - click, tap or press a key to close it now",
                          left);
        hint = scratch_.data();
    }
    o.label({cx + pad, footY + 16 * k, cw - 2 * pad, 44 * k}, hint, style(22 * k, kMuted, TextAlign::MiddleCenter));

    // Every click this frame is the view's: nothing under it takes one.
    while (o.invisibleButton(full)) {
    }
}

}  // namespace gr
