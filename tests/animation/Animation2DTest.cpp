// Sprite playback: frame advance, loops, ends, reverse play, the frame
// callback, frame display and interpolated playback.
#include <gtest/gtest.h>

#include <map>

#include "SpriteFixture.h"

using namespace gr;
using gr::testing::SpriteFixture;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own, while sprite(),
// asset, frame(), frames() and finishedOf() are inherited.
class Animation2DTest : public SpriteFixture {};

// Twice the signed area of a screen triangle: negative is clockwise, the side that faces the camera.
float winding(const Animation2D& s, int tri) {
    // faces holds three vertex indexes per triangle, so triangle 1 reads faces[3] to faces[5].
    // Going through it makes the result depend on the index order as well as on the vertex
    // positions.
    const glm::vec3& a = s.vertices[static_cast<std::size_t>(s.faces[static_cast<std::size_t>(tri * 3)])];
    const glm::vec3& b = s.vertices[static_cast<std::size_t>(s.faces[static_cast<std::size_t>(tri * 3 + 1)])];
    const glm::vec3& c = s.vertices[static_cast<std::size_t>(s.faces[static_cast<std::size_t>(tri * 3 + 2)])];
    // The cross product of edges ab and ac, with z ignored. For a (0, 1), b (1, 1), c (1, 0) it
    // gives 1 * -1 - 0 * 1 = -1, a clockwise triangle with y pointing up.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

TEST_F(Animation2DTest, AdvancesTwoFramesInAQuarterSecondAtTenFramesPerSecond) {
    Animation2D& s = sprite();
    int changes = 0;
    // Subscribed before Play, because Play itself raises FrameChanged for the first frame. The
    // 0.25 s step then raises it once per frame passed, which makes 1 + 2 = 3.
    s.FrameChanged.subscribe([&](Animation2D&) { ++changes; });
    s.Play(0);
    EXPECT_EQ(changes, 1) << "the first frame is shown with signal";
    // Despite its name, currentFps holds seconds per frame: 1 / 10 = 0.1.
    EXPECT_FLOAT_EQ(s.currentFps, 0.1f);
    frame(0.25f);
    EXPECT_EQ(s.CurrentFrame, 2);
    EXPECT_NEAR(s.elapsedTime, 0.05f, 1e-6f) << "the rest is kept for the next step";
    EXPECT_EQ(changes, 3);
    // The 0.05 s left over plus this 0.05 s fills one frame time, so playback moves on by exactly
    // one frame.
    frame(0.05f);
    EXPECT_EQ(s.CurrentFrame, 3);
}

TEST_F(Animation2DTest, ALoopingEventFinishesAtEveryWrapAndGoesOn) {
    Animation2D& s = sprite();
    s.Play(1);
    // Event 1 has three frames: two steps go from 0 to 2, and the next one wraps to 0 and raises
    // Finished.
    frames(2, 0.1f);
    EXPECT_EQ(finishedOf(s), 0);
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 0);
    EXPECT_EQ(finishedOf(s), 1);
    frames(3, 0.1f);
    EXPECT_EQ(finishedOf(s), 2);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(Animation2DTest, AnEventThatHidesAfterItStops) {
    Animation2D& s = sprite();
    s.Play(2);
    // Event 2 has two frames. This step shows frame 1; the object is hidden only when that frame's
    // own time has run out as well.
    frame(0.1f);
    EXPECT_TRUE(s.gameObject().activeSelf());
    frame(0.1f);
    EXPECT_FALSE(s.gameObject().activeSelf());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.CurrentFrame, 1) << "it stays on the last frame";
    EXPECT_EQ(finishedOf(s), 1);
    // The stop came from inside a step, so the list is checked one frame later, when the container
    // must have dropped the sprite.
    frame(0.1f);
    EXPECT_TRUE(AnimationContainer::Instance()->AnimationList().empty());
}

TEST_F(Animation2DTest, AnEventThatStopsStaysVisibleOnItsLastFrame) {
    Animation2D& s = sprite();
    s.Play(0);
    // Three steps reach frame 3 and the fourth ends the event, so the last frame gets its full
    // time before Finished is raised.
    frames(4, 0.1f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.gameObject().activeSelf());
    EXPECT_EQ(s.CurrentFrame, 3);
    EXPECT_EQ(finishedOf(s), 1);
}

TEST_F(Animation2DTest, ReversePlayStartsOnTheLastFrameAndEndsOnTheFirst) {
    Animation2D& s = sprite();
    // An AnimationFlags second argument sets the mode of this play; an int in the same place is
    // the start frame.
    s.Play(0, AnimationFlags::EVENT_REVERSE);
    EXPECT_EQ(s.CurrentFrame, 3);
    EXPECT_TRUE(s.GoReverse());
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 2);
    frames(2, 0.1f);
    EXPECT_EQ(s.CurrentFrame, 0);
    EXPECT_TRUE(s.IsPlaying());
    // Frame 0 was reached on the third step and is held for one frame time. The end must leave
    // CurrentFrame at 0 and not let it run on to -1.
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 0);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(finishedOf(s), 1);
}

TEST_F(Animation2DTest, ReverseLoopWrapsToTheLastFrame) {
    Animation2D& s = sprite();
    s.Play(1, AnimationFlags::EVENT_REVERSE | AnimationFlags::EVENT_LOOP);
    // The frames shown are 2, 1, 0 and then 2 again; the wrap counts as one finish.
    frames(3, 0.1f);
    EXPECT_EQ(s.CurrentFrame, 2);
    EXPECT_EQ(finishedOf(s), 1);
    EXPECT_TRUE(s.IsPlaying());
}

// Mirroring a quad reverses the turn of its triangles on screen, so a mirrored frame needs the
// opposite index order to keep facing the camera. Winding reports that change, and the signed
// areas prove that the two reversals cancel out.
TEST_F(Animation2DTest, AMirroredFrameStillFacesTheCameraWithItsPictureFlipped) {
    Animation2D& plain = sprite("plain");
    Animation2D& mirrored = sprite("mirrored");
    plain.SetFrame(0, 0);
    mirrored.SetFrame(3, 0);
    EXPECT_EQ(plain.Winding, WindingMode::CW);
    EXPECT_EQ(mirrored.Winding, WindingMode::CCW);
    EXPECT_EQ(mirrored.faces, Animation2D::Faces[0]);
    for (int tri = 0; tri < 2; ++tri) {
        EXPECT_LT(winding(plain, tri), 0.0f);
        EXPECT_LT(winding(mirrored, tri), 0.0f) << "same facing as the plain frame";
    }
    // The vertex at the top left of the screen shows the texture's right edge.
    auto topLeft = [](const Animation2D& s) {
        // Takes the smallest x and, among vertices whose x agrees within 1e-6, the largest y. It
        // goes by position because mirroring can put a different vertex index in that corner.
        std::size_t best = 0;
        for (std::size_t i = 1; i < 4; ++i)
            if (s.vertices[i].x < s.vertices[best].x - 1e-6f ||
                (std::abs(s.vertices[i].x - s.vertices[best].x) < 1e-6f && s.vertices[i].y > s.vertices[best].y))
                best = i;
        return best;
    };
    // Both sprites are checked against this one rectangle, so event 0 frame 0 and event 3 frame 0
    // must cut the same piece out of the atlas.
    const FrameRect& uv = asset->Events[0].Frames[0].uvRect;
    EXPECT_FLOAT_EQ(plain.uvs[topLeft(plain)].x, uv.x);
    EXPECT_FLOAT_EQ(mirrored.uvs[topLeft(mirrored)].x, uv.xMax);
    EXPECT_FLOAT_EQ(mirrored.uvs[topLeft(mirrored)].y, uv.yMax);
}

TEST_F(Animation2DTest, FrameCallbackFiresWhenPlaybackReachesItsFrame) {
    Animation2D& s = sprite();
    std::vector<int> calls;
    // The handler records CurrentFrame rather than a count, which shows that the index is already
    // updated when the callback runs. It is set before Play and has to survive it.
    s.SetEvent(3, [&](Animation2D& who) { calls.push_back(who.CurrentFrame); });
    s.Play(0);
    frames(2, 0.1f);
    EXPECT_TRUE(calls.empty());
    frame(0.1f);
    EXPECT_EQ(calls, (std::vector<int>{3}));
    frame(0.1f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(s.eventFrame, Animation2D::kNoEventFrame) << "stopping clears the callback";
}

TEST_F(Animation2DTest, FrameCallbackDoesNotFireWhenPlaybackStartsOnItsFrame) {
    Animation2D& s = sprite();
    int calls = 0;
    s.SetEvent(3, [&](Animation2D&) { ++calls; });
    // Frame 3 is shown by Play and not reached by a step. It is also the last frame, so the first
    // step ends the event without arriving there again.
    s.Play(0, 3);
    frames(2, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Animation2DTest, ANewPlayRaisesNoFinishedForTheInterruptedOne) {
    Animation2D& s = sprite();
    int started = 0;
    s.Started.subscribe([&](Animation2D&) { ++started; });
    s.Play(0);
    frame(0.1f);
    // Replaces event 0 while it is still on frame 1. Started is raised for both plays, but the
    // first one ends without Finished.
    s.Play(1);
    EXPECT_EQ(finishedOf(s), 0);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(s.CurrentEvent, 1);
    EXPECT_EQ(s.CurrentFrame, 0);
    s.Stop();
    EXPECT_EQ(finishedOf(s), 1) << "Stop signals";
    s.Stop(false);
    EXPECT_EQ(finishedOf(s), 1);
}

TEST_F(Animation2DTest, AutoplayPlaysOnTheFirstFrame) {
    Animation2D& s = sprite();
    s.Autoplay = true;
    s.CurrentEvent = 1;
    EXPECT_FALSE(s.IsPlaying());
    // A frame of zero length is enough to start playback, and it uses up none of the first frame's
    // time.
    frame(0.0f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CurrentEvent, 1);
}

TEST_F(Animation2DTest, FrameDisplayMovesTheObjectOnlyWhenAskedToStayOnPosition) {
    Animation2D& s = sprite();
    s.transform().setLocalPosition(glm::vec3(7, 8, 9));
    s.SetFrame(0, 1);
    EXPECT_EQ(s.transform().localPosition(), glm::vec3(7, 8, 9)) << "the object stays where it is";
    EXPECT_EQ(s.CurrentPosition(), glm::vec3(7, 8, 9));
    const Animation2DFrame& f = asset->Events[0].Frames[1];
    // With this on, SetFrame moves the object to FramePos - Correct; with it off, the transform is
    // left alone.
    s.stayOnPosition = true;
    s.SetFrame(0, 1);
    EXPECT_NEAR(s.transform().localPosition().x, f.FramePos.x - f.Correct.x, 1e-5f) << "the anchor point";
    EXPECT_NEAR(s.transform().localPosition().y, f.FramePos.y - f.Correct.y, 1e-5f);
    // The quad around Correct (here the centre): vertex 0 top-left, 2 bottom-right.
    EXPECT_NEAR(s.vertices[0].x, -1.6f, 1e-5f);
    EXPECT_NEAR(s.vertices[0].y, 1.6f, 1e-5f);
    EXPECT_NEAR(s.vertices[2].x, 1.6f, 1e-5f);
    EXPECT_NEAR(s.vertices[2].y, -1.6f, 1e-5f);
    // Without LocalTransform the quad is laid out around FramePos, so the left edge is FramePos.x
    // less the half width of 1.6.
    s.LocalTransform = false;
    s.SetFrame(0, 2);
    EXPECT_NEAR(s.vertices[0].x, asset->Events[0].Frames[2].FramePos.x - 1.6f, 1e-5f) << "around FramePos";
}

TEST_F(Animation2DTest, ColourAndWindingFillTheQuadArrays) {
    Animation2D& s = sprite();
    s.SetColor(glm::vec4(1, 0, 0, 0.5f));
    for (const glm::vec4& c : s.colors) EXPECT_EQ(c, glm::vec4(1, 0, 0, 0.5f));
    s.SetWindingOrder(WindingMode::CW);
    EXPECT_EQ(s.faces, (std::array<int, 6>{0, 3, 1, 3, 2, 1}));
    // The rectangle is given as x, y, xMax, yMax. Vertex 0, the top left, takes x and yMax, and
    // vertex 2, the bottom right, takes xMax and y.
    s.UpdateUVs(FrameRect{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(s.uvs[0], glm::vec2(0.1f, 0.4f));
    EXPECT_EQ(s.uvs[2], glm::vec2(0.3f, 0.2f));
}

TEST_F(Animation2DTest, IndexesOutsideTheAssetAreRefusedAndLogged) {
    Animation2D& s = sprite();
    s.Play(9);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(Log::contains("ANIMATION2D: [sprite] Play: no event 9 (the asset has 4)"));
    s.Play(0, 7);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(Log::contains("no frame 7 in event 0 (it has 4)"));
    s.PlayFromFrameSafe(7);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CurrentFrame, 3) << "the safe form clamps";
    // GetCurrentFrameSafe writes the clamped indexes back into the public fields: 12 becomes 3,
    // the last of four events, and -4 becomes 0.
    s.CurrentEvent = 12;
    s.CurrentFrame = -4;
    ASSERT_NE(s.GetCurrentFrameSafe(), nullptr);
    EXPECT_EQ(s.CurrentEvent, 3);
    EXPECT_EQ(s.CurrentFrame, 0);
}

TEST_F(Animation2DTest, InterpolatedPlaybackGlidesBetweenAnchors) {
    Animation2D& s = sprite();
    // The test turns on the container's switch and the sprite's own before Play. stayOnPosition is
    // not set, yet interpolated playback moves the object.
    AnimationContainer::Instance()->AllowInterpolations = true;
    s.Interpolate = true;
    const auto& fr = asset->Events[0].Frames;
    float x0 = fr[0].FramePos.x - fr[0].Correct.x, x1 = fr[1].FramePos.x - fr[1].Correct.x;
    s.Play(0);
    frame(0.05f);
    EXPECT_EQ(s.CurrentFrame, 0);
    EXPECT_NEAR(s.transform().localPosition().x, (x0 + x1) / 2, 1e-4f) << "half-way to the next frame";
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 1);
    frame(0.25f);  // 0.4 s: frame 4 is past the end
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.CurrentFrame, 3);
    EXPECT_EQ(finishedOf(s), 1);
}

TEST_F(Animation2DTest, InterpolatedReversePlaybackCountsDownAndEndsOnTheFirstFrame) {
    Animation2D& s = sprite();
    AnimationContainer::Instance()->AllowInterpolations = true;
    s.Interpolate = true;
    const auto& fr = asset->Events[0].Frames;
    float x3 = fr[3].FramePos.x - fr[3].Correct.x, x2 = fr[2].FramePos.x - fr[2].Correct.x;
    s.Play(0, AnimationFlags::EVENT_REVERSE);
    // Time adds up to 0.05, 0.15, 0.35 and 0.45 s. At 0.35 s three whole frames have passed, 3 - 3
    // = 0, and the sprite still plays; at 0.45 s the fourth has passed and it ends.
    frame(0.05f);
    EXPECT_EQ(s.CurrentFrame, 3);
    EXPECT_NEAR(s.transform().localPosition().x, (x3 + x2) / 2, 1e-4f) << "toward the previous frame";
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 2);
    frames(2, 0.1f);
    EXPECT_EQ(s.CurrentFrame, 0);
    EXPECT_TRUE(s.IsPlaying());
    frame(0.1f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.CurrentFrame, 0);
    EXPECT_EQ(finishedOf(s), 1);
}
