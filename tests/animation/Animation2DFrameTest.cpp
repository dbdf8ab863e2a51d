// The import formulas of a sprite frame, worked by hand for two records, and
// the properties every record must keep.
#include <gtest/gtest.h>

#include "animation/Animation2DFrame.h"

using namespace gr;

namespace {

Animation2DFrame make(float scaleX, float angle, float anchorX, float anchorY, float left = 32, float top = 0) {
    // A 32 x 32 frame of a 128 x 64 atlas, standing at (240, 160) on the exporter's screen.
    return Animation2DFrame(2, "f", 1, scaleX, 1, angle, anchorX, anchorY, "", 240, 160, 128, 64, 32, 32, left, top);
}

void expectRect(const FrameRect& r, float x, float y, float xMax, float yMax) {
    EXPECT_NEAR(r.x, x, 1e-5f);
    EXPECT_NEAR(r.y, y, 1e-5f);
    EXPECT_NEAR(r.xMax, xMax, 1e-5f);
    EXPECT_NEAR(r.yMax, yMax, 1e-5f);
}

}  // namespace

TEST(Animation2DFrame, CentredAnchorWithoutRotation) {
    Animation2DFrame f = make(1, 0, 16, 16);
    EXPECT_EQ(f.MaterialIndex, 2);
    EXPECT_NEAR(f.Correct.x, 0.0f, 1e-6f);
    EXPECT_NEAR(f.Correct.y, 0.0f, 1e-6f);
    EXPECT_NEAR(f.FramePos.x, 22.4f, 1e-5f);  // 24 + 0 - 1.6
    EXPECT_NEAR(f.FramePos.y, 17.6f, 1e-5f);  // 32 - (16 - 0 - 1.6)
    expectRect(f.uvRect, 0.25f, 0.5f, 0.5f, 1.0f);  // second column of the top row, y up
    expectRect(f.ptRect, -1.6f, -1.6f, 1.6f, -1.6f);
    EXPECT_FALSE(f.WindingCCW());
    EXPECT_EQ(f.Flags, FrameFlags::WindingCW);
}

TEST(Animation2DFrame, CornerAnchorTurnedAQuarter) {
    Animation2DFrame f = make(1, 90, 0, 0, 0, 32);
    // dx = 1.6, dy = -1.6, turned by 90 degrees.
    EXPECT_NEAR(f.Correct.x, -1.6f, 1e-5f);
    EXPECT_NEAR(f.Correct.y, -1.6f, 1e-5f);
    EXPECT_NEAR(f.FramePos.x, 22.4f, 1e-5f);
    EXPECT_NEAR(f.FramePos.y, 14.4f, 1e-5f);
    expectRect(f.uvRect, 0.0f, 0.0f, 0.25f, 0.5f);  // first column of the bottom row
    // The bottom corners (-1.6, -1.6) and (1.6, -1.6) turned by -90 degrees.
    expectRect(f.ptRect, -1.6f, 1.6f, -1.6f, -1.6f);
}

TEST(Animation2DFrame, TheAnchorStandsWhereTheExporterPutItForAnyAngleAndScale) {
    for (float angle : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f})
        for (float scale : {1.0f, 2.5f, -1.0f}) {
            Animation2DFrame f(0, "", 1, scale, 0.5f, angle, 5, 27, "", 100, 300, 64, 64, 32, 32, 0, 0);
            glm::vec2 anchor = f.FramePos - f.Correct;
            EXPECT_NEAR(anchor.x, (100 - 5) * 0.1f, 1e-4f) << angle << " " << scale;
            EXPECT_NEAR(anchor.y, 32 - (300 - 27) * 0.1f, 1e-4f) << angle << " " << scale;
        }
}

TEST(Animation2DFrame, NegativeWidthMirrorsTheTextureAndTurnsTheTriangles) {
    Animation2DFrame plain = make(1, 0, 16, 16);
    Animation2DFrame mirrored = make(-1, 0, 16, 16);
    EXPECT_TRUE(mirrored.WindingCCW());
    EXPECT_EQ(mirrored.Flags, FrameFlags::WindingCCW);
    EXPECT_FLOAT_EQ(mirrored.uvRect.x, plain.uvRect.xMax);
    EXPECT_FLOAT_EQ(mirrored.uvRect.xMax, plain.uvRect.x);
    EXPECT_FLOAT_EQ(mirrored.ptRect.x, -plain.ptRect.x) << "the quad's corners change sides";
}
