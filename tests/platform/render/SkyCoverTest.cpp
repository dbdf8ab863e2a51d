// The sky below the horizon is left out where a floor seen from above covers it:
// the covered elevation must never claim a direction that misses the floor.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl/GlRenderer.h"

using namespace gr;

namespace {

constexpr float kDeg = 0.0174532925f;

// A ground plane 600 m square, its top at y = 0, centred on the origin.
Bounds ground() { return Bounds::fromMinMax({-300.0f, 0.0f, -300.0f}, {300.0f, 0.0f, 300.0f}); }

}  // namespace

TEST(SkyCoverTest, SkyRingsRiseFromTheNadirToTheZenith) {
    constexpr int kRings = GlRenderer::kSkyRingsBelow + GlRenderer::kSkyRingsAbove;
    EXPECT_NEAR(GlRenderer::skyElevation(0), -90.0f * kDeg, 1e-5f);
    EXPECT_NEAR(GlRenderer::skyElevation(GlRenderer::kSkyRingsBelow), 0.0f, 1e-6f) << "a ring lies on the horizon";
    EXPECT_NEAR(GlRenderer::skyElevation(kRings), 90.0f * kDeg, 1e-5f);
    for (int r = 0; r < kRings; ++r) EXPECT_LT(GlRenderer::skyElevation(r), GlRenderer::skyElevation(r + 1)) << r;
}

TEST(SkyCoverTest, CoverDependsOnHeightEdgeAndClipRange) {
    struct Case {
        const char* what;
        glm::vec3 eye;
        float nearClip, farClip;
        float expectDegrees;  // -2 rad (none) is written as a NaN here
    };
    const float none = std::nanf("");
    const Case cases[] = {
        {"centre, 7 m up", {0, 7, 0}, 0.3f, 1500, -std::atan2(7.0f, 300.0f) / kDeg},
        {"1 m inside an edge", {0, 7, 299}, 0.3f, 1500, -std::atan2(7.0f, 1.0f) / kDeg},
        {"the nearest edge counts, not the far ones", {250, 7, -100}, 0.3f, 1500, -std::atan2(7.0f, 50.0f) / kDeg},
        {"outside the outline", {0, 7, 301}, 0.3f, 1500, none},
        {"under the floor", {0, -1, 0}, 0.3f, 1500, none},
        {"closer to it than the near plane can show", {0, 0.5f, 0}, 0.3f, 1500, none},
        {"higher than the far plane reaches", {0, 60, 0}, 0.3f, 50, none},
        {"the far plane ends it before the edge", {0, 7, 0}, 0.3f, 150, -std::atan2(7.0f, std::sqrt(150.0f * 150.0f - 49.0f)) / kDeg},
    };
    for (const Case& c : cases) {
        const float cover = GlRenderer::floorCoverElevation(c.eye, ground(), c.nearClip, c.farClip);
        if (std::isnan(c.expectDegrees)) {
            EXPECT_LT(cover, -90.0f * kDeg) << c.what << ": nothing is covered";
            EXPECT_EQ(GlRenderer::skyBandsCovered(cover), 0) << c.what;
        } else {
            EXPECT_NEAR(cover / kDeg, c.expectDegrees, 1e-3f) << c.what;
        }
    }
}

TEST(SkyCoverTest, EveryDirectionBelowTheCoverMeetsTheFloorInsideTheClipRange) {
    const glm::vec3 eyes[] = {{0, 7, 0}, {120, 3, -250}, {-299, 7, 10}, {0, 40, 0}};
    for (const glm::vec3& eye : eyes)
        for (float far : {1500.0f, 200.0f}) {
            const float cover = GlRenderer::floorCoverElevation(eye, ground(), 0.3f, far);
            if (cover < -1.6f) continue;
            // A ring of directions just under the cover, all the way round.
            for (int k = 0; k < 72; ++k) {
                const float yaw = static_cast<float>(k) * 5.0f * kDeg, e = cover - 1e-4f;
                const glm::vec3 dir(std::cos(e) * std::sin(yaw), std::sin(e), std::cos(e) * std::cos(yaw));
                const float t = -eye.y / dir.y;  // to the plane y = 0
                const glm::vec3 hit = eye + dir * t;
                EXPECT_LE(std::abs(hit.x), 300.0f) << "eye " << eye.x << "," << eye.z << " yaw " << k * 5;
                EXPECT_LE(std::abs(hit.z), 300.0f) << "eye " << eye.x << "," << eye.z << " yaw " << k * 5;
                EXPECT_LE(t, far) << "inside the far plane";
            }
        }
}

TEST(SkyCoverTest, OnlyBandsWhollyUnderTheCoverAreLeftOut) {
    const struct {
        float coverDegrees;
        int bands;
    } cases[] = {{-95.0f, 0}, {-60.0f, 0}, {-45.0f, 1}, {-10.0f, 2}, {-2.68f, 4}, {-1.34f, 4}, {-0.5f, 5}};
    for (const auto& c : cases) {
        const int n = GlRenderer::skyBandsCovered(c.coverDegrees * kDeg);
        EXPECT_EQ(n, c.bands) << c.coverDegrees;
        // The band above the last one left out reaches over the cover: some of it may show.
        if (n < GlRenderer::kSkyRingsBelow) {
            EXPECT_GT(GlRenderer::skyElevation(n + 1), c.coverDegrees * kDeg);
        }
    }
}
