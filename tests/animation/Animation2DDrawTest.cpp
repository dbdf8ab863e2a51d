// The drawing side of sprites: their own mesh, the per-frame material, the
// renderer switches, pause and resume, and copies.
#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "platform/render/RenderAssets.h"

using namespace gr;
using gr::testing::SpriteFixture;

namespace {

class Animation2DDrawTest : public SpriteFixture {
protected:
    // The quad arrays and the mesh agree.
    static void expectMeshHoldsTheQuad(const Animation2D& s) {
        // An ASSERT that fails here leaves only this helper, and the calling test runs on; it
        // keeps the lines below from reading a missing mesh or a short array.
        ASSERT_TRUE(s.annMesh());
        const Mesh& m = *s.annMesh();
        ASSERT_EQ(m.vertexCount(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(m.vertices()[i], s.vertices[i]) << "vertex " << i;
            EXPECT_EQ(m.uvs()[i], s.uvs[i]) << "uv " << i;
            EXPECT_EQ(m.colors()[i], s.colors[i]) << "colour " << i;
        }
        ASSERT_EQ(m.triangles().size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(m.triangles()[i], static_cast<std::uint32_t>(s.faces[i]));
        // An empty string is the expected answer of check(), meaning that it has no complaint
        // about the mesh.
        EXPECT_EQ(m.check(), "");
    }
    // Dereferences without a check, so it is meant for sprites whose object has a MeshRenderer,
    // not for the bare ones some tests build.
    MeshRenderer& rendererOf(Animation2D& s) { return *s.gameObject().getComponent<MeshRenderer>(); }
};

}  // namespace

// The holder keeps the shared quad until Play shows the first frame, and then gets a mesh of the
// sprite's own. The helper runs again after a step, a colour change and a mirrored frame, since
// arrays and mesh could drift apart at any of these.
TEST_F(Animation2DDrawTest, TheSpriteDrawsThroughItsOwnMeshInItsMeshFilter) {
    GameObject* o = object("wheel");
    MeshFilter& holder = o->addComponent<MeshFilter>();
    const MeshPtr shared = RenderAssets::mesh("quad");
    holder.setMesh(shared);  // as a scene naming a primitive would
    o->addComponent<MeshRenderer>();
    Animation2D& s = o->addComponent<Animation2D>();
    EXPECT_EQ(holder.mesh(), shared) << "nothing to show yet: the holder keeps its mesh";
    s.EventsAsset.asset = asset;
    const std::size_t sharedVertices = shared->vertexCount();

    s.Play(0);
    ASSERT_TRUE(s.annMesh());
    EXPECT_NE(s.annMesh(), shared) << "a shared asset is never written";
    EXPECT_EQ(holder.mesh(), s.annMesh());
    EXPECT_EQ(s.annMesh()->name(), "wheel");
    expectMeshHoldsTheQuad(s);
    // The version is noted before the step, so a rise proves a write without comparing old and new
    // vertices.
    const std::uint64_t v = s.annMesh()->version();
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 1);
    EXPECT_GT(s.annMesh()->version(), v) << "the new frame reached the mesh";
    expectMeshHoldsTheQuad(s);
    // One pixel is a tenth of a unit, so 32 pixels give a width of 3.2.
    EXPECT_NEAR(s.annMesh()->bounds().size().x, 3.2f, 1e-4f) << "bounds follow the 32-pixel quad";
    s.SetColor(glm::vec4(1, 0, 0, 0.5f));
    expectMeshHoldsTheQuad(s);
    s.SetFrame(3, 0);  // mirrored: the other winding
    expectMeshHoldsTheQuad(s);
    EXPECT_EQ(shared->vertexCount(), sharedVertices);
}

TEST_F(Animation2DDrawTest, ASceneSpriteShowsItsFrameFromTheStartWithoutPlaying) {
    GameObject* o = object("still");
    o->setActive(false);  // as the loader builds it: fields first, then create
    o->addComponent<MeshFilter>();
    o->addComponent<MeshRenderer>();
    Animation2D& s = o->addComponent<Animation2D>();
    s.EventsAsset.asset = asset;
    s.CurrentEvent = 3;
    s.CurrentFrame = 1;
    int changes = 0;
    // Subscribed while the object is still inactive, so a signal raised during creation would be
    // counted too.
    s.FrameChanged.subscribe([&](Animation2D&) { ++changes; });
    o->setActive(true);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Winding, WindingMode::CCW) << "the mirrored frame";
    const FrameRect& uv = asset->Events[3].Frames[1].uvRect;
    EXPECT_EQ(s.uvs[2], glm::vec2(uv.x, uv.y));
    EXPECT_EQ(changes, 0) << "shown without signal";
    EXPECT_EQ(o->getComponent<MeshRenderer>()->sharedMaterial(), asset->Materials[0]);
    expectMeshHoldsTheQuad(s);
}

// Event 1 has three frames, so three steps go to 1, 2 and back to 0. The holder is missing
// throughout, yet the line may be logged just once.
TEST_F(Animation2DDrawTest, ASpriteWithoutAMeshFilterSaysSoOnceAndStillPlays) {
    Animation2D& s = object("bare")->addComponent<Animation2D>();
    s.EventsAsset.asset = asset;
    s.Play(1);
    frames(3, 0.1f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CurrentFrame, 0) << "it wrapped: frames advance without a mesh";
    int lines = 0;
    // The entries are counted by hand because Log::contains tells only whether a line is there,
    // not how often.
    for (const LogEntry& l : Log::recent())
        if (l.text.find("ANIMATION2D: [bare] has no MeshFilter") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // InitAnimationMesh adds the holder.
    s.InitAnimationMesh();
    ASSERT_NE(s.gameObject().getComponent<MeshFilter>(), nullptr);
    s.SetFrame();
    expectMeshHoldsTheQuad(s);
}

// With frame 2 moved to another atlas, the steps cover the first frame shown, a frame on the same
// atlas, a change of atlas and a change back. The material is replaced when the atlas changes and
// not at every frame, which is why the tint outlasts the first step.
TEST_F(Animation2DDrawTest, FramesPutTheirAtlasOnTheRendererAndAMaterialSetSinceStays) {
    auto second = std::make_shared<Material>("second atlas");
    asset->Materials.push_back(second);
    // Index 1 is the material just pushed, which holds as long as the asset came with exactly one.
    asset->Events[0].Frames[2].MaterialIndex = 1;
    Animation2D& s = sprite();
    MeshRenderer& r = rendererOf(s);
    EXPECT_EQ(r.sharedMaterial(), RenderAssets::defaultMaterial());
    s.Play(0);
    EXPECT_EQ(r.sharedMaterial(), asset->Materials[0]);
    r.material().setColor(glm::vec4(1, 1, 1, 0.3f));  // a tint: the renderer's own copy
    const MaterialPtr tinted = r.sharedMaterial();
    frame(0.1f);
    EXPECT_EQ(r.sharedMaterial(), tinted) << "the same atlas: the tint stays";
    frame(0.1f);
    EXPECT_EQ(r.sharedMaterial(), second) << "another atlas comes with its own material";
    frame(0.1f);
    // Coming back gives the asset's own material and not the tinted copy, so a tint does not
    // survive a trip through another atlas.
    EXPECT_EQ(r.sharedMaterial(), asset->Materials[0]);
}

// These switches act on the renderer alone, unlike Hide(), which deactivates the object.
TEST_F(Animation2DDrawTest, EnableAndShowAndDisableAndHideSwitchTheRenderer) {
    Animation2D& s = sprite();
    s.DisableAndHide();
    EXPECT_FALSE(rendererOf(s).enabled());
    EXPECT_TRUE(s.gameObject().activeSelf()) << "the object itself stays";
    s.EnableAndShow();
    EXPECT_TRUE(rendererOf(s).enabled());
}

// Played in reverse, the three-frame event starts at frame 2 and one step brings it to 1. A resume
// that merely continued would stay at 1, so finding 2 shows that the event was started over.
TEST_F(Animation2DDrawTest, PauseStopsQuietlyAndResumePlaysTheEventAgainFromItsStart) {
    Animation2D& s = sprite();
    s.Play(1, AnimationFlags::EVENT_REVERSE | AnimationFlags::EVENT_LOOP);
    frame(0.1f);
    ASSERT_EQ(s.CurrentFrame, 1);
    // Going through sendMessage rather than calling OnPause() also checks that the sprite answers
    // to that name.
    s.gameObject().sendMessage("OnPause");
    EXPECT_TRUE(s.IsPaused());
    EXPECT_TRUE(s.WasPlaying);
    EXPECT_FALSE(s.WasHidden);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(rendererOf(s).enabled());
    EXPECT_EQ(finishedOf(s), 0) << "a pause is no end";
    frames(5, 0.1f);
    EXPECT_EQ(s.CurrentFrame, 1);
    s.gameObject().sendMessage("OnResume");
    EXPECT_FALSE(s.IsPaused());
    EXPECT_TRUE(rendererOf(s).enabled());
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CurrentFrame, 2) << "from the start of the event, in the direction it played";
    EXPECT_TRUE(s.GoReverse());
}

// Pause notes the state it found, and resume restores just that: a hidden object is not brought
// back, and a sprite that stood still does not start playing.
TEST_F(Animation2DDrawTest, AHiddenOrStoppedSpriteResumesAsItWas) {
    Animation2D& hidden = sprite("hidden");
    hidden.Play(1);
    hidden.Hide();
    hidden.OnPause();
    EXPECT_TRUE(hidden.WasHidden);
    EXPECT_TRUE(rendererOf(hidden).enabled()) << "a hidden sprite's renderer is left as it is";
    hidden.OnResume();
    EXPECT_FALSE(hidden.gameObject().activeSelf()) << "still hidden";

    Animation2D& idle = sprite("idle");
    idle.SetFrame(0, 2);
    idle.OnPause();
    idle.OnResume();
    EXPECT_FALSE(idle.IsPlaying()) << "it was not playing";
    EXPECT_EQ(idle.CurrentFrame, 2);
    EXPECT_TRUE(rendererOf(idle).enabled());
}

// The source gets a parent, a tag, a position, a child and a frame other than the first, so a copy
// built from defaults would fail somewhere.
TEST_F(Animation2DDrawTest, CloneCopiesTheWholeObjectWithItsOwnMesh) {
    GameObject* parent = object("row");
    Animation2D& s = sprite("wheel");
    GameObject& o = s.gameObject();
    o.transform().setParent(&parent->transform(), false);
    o.transform().setLocalPosition({2, 3, 4});
    o.setTag("Wheel");
    GameObject* child = engine->createObject("hub", &o);
    auto* label = &child->addComponent<MeshRenderer>();
    // Switched off so that the cloned child has to carry the component's state and not just its
    // type.
    label->setEnabled(false);
    s.Autoplay = true;
    s.stayOnPosition = true;
    s.Play(0);
    frame(0.1f);
    // Stopping at frame 1 holds the source still, so what the copy plays later cannot be confused
    // with steps of its own.
    s.Stop(false);

    Animation2D* copy = s.Clone();
    ASSERT_NE(copy, nullptr);
    GameObject& c = copy->gameObject();
    EXPECT_NE(&c, &o);
    EXPECT_EQ(c.name(), "wheel(Clone)");
    EXPECT_EQ(c.tag(), "Wheel");
    EXPECT_EQ(c.transform().parent(), &parent->transform());
    EXPECT_EQ(c.transform().localPosition(), o.transform().localPosition());
    EXPECT_EQ(copy->CurrentEvent, 0);
    EXPECT_EQ(copy->CurrentFrame, 1);
    EXPECT_EQ(copy->asset(), s.asset());
    EXPECT_TRUE(copy->Autoplay) << "scene-set fields come along";
    EXPECT_TRUE(copy->stayOnPosition);
    EXPECT_EQ(copy->trans.get(), &c) << "its frames move the copy, not the original";
    ASSERT_TRUE(copy->annMesh());
    EXPECT_NE(copy->annMesh(), s.annMesh());
    EXPECT_EQ(c.getComponent<MeshFilter>()->mesh(), copy->annMesh());
    EXPECT_EQ(copy->vertices, s.vertices) << "the same frame shown";
    // The next line reads children()[0], so a missing child must end the test here.
    ASSERT_EQ(c.transform().children().size(), 1u);
    GameObject& hub = c.transform().children()[0]->gameObject();
    EXPECT_EQ(hub.name(), "hub");
    ASSERT_NE(hub.getComponent<MeshRenderer>(), nullptr);
    EXPECT_FALSE(hub.getComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(rendererOf(*copy).sharedMaterial(), rendererOf(s).sharedMaterial());

    // The two play apart.
    copy->Play(1);
    frame(0.1f);
    EXPECT_EQ(copy->CurrentFrame, 1);
    EXPECT_EQ(s.CurrentFrame, 1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Animation2DDrawTest, CloneAnimationOnlyMakesABareSpriteOnTheSameMaterial) {
    GameObject* parent = object("row");
    Animation2D& s = sprite("star");
    s.gameObject().transform().setParent(&parent->transform(), false);
    s.gameObject().transform().setLocalPosition({1, 2, 0});
    s.gameObject().transform().setLocalScale({2, 2, 2});
    s.Interpolate = true;
    s.SetFrame(1, 2);
    // Put on after SetFrame, because the first frame a sprite shows sets the atlas material and
    // would replace it.
    auto own = std::make_shared<Material>("tinted");
    rendererOf(s).setOwnMaterial(own);

    Animation2D* copy = s.CloneAnimationOnly();
    ASSERT_NE(copy, nullptr);
    GameObject& c = copy->gameObject();
    EXPECT_EQ(c.name(), "star");
    EXPECT_EQ(c.transform().parent(), &parent->transform());
    EXPECT_EQ(c.transform().localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(c.transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(rendererOf(*copy).sharedMaterial(), own) << "the source renderer's material, kept through the frame shown";
    EXPECT_EQ(copy->CurrentEvent, 1);
    EXPECT_EQ(copy->CurrentFrame, 2);
    EXPECT_TRUE(copy->Interpolate);
    EXPECT_NE(copy->annMesh(), s.annMesh());
    EXPECT_EQ(copy->vertices, s.vertices);
    EXPECT_EQ(copy->uvs, s.uvs);
}

// The object has no Animation2D: the static call works from the asset, the object and the indices
// it is given, and swaps the object's MeshFilter for a new one.
TEST_F(Animation2DDrawTest, SetFrameWithoutScriptPutsOneFrameOnAPlainObject) {
    GameObject* o = object("poster");
    o->addComponent<MeshFilter>().setMesh(RenderAssets::mesh("quad"));
    const FrameRect& uv = asset->Events[0].Frames[1].uvRect;
    Animation2D::SetFrameWithoutScript(*asset, *o, uv, 0, 1);
    frame(0.0f);  // the old holder goes at the end of the frame
    MeshFilter* holder = o->getComponent<MeshFilter>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->mesh());
    const Mesh& m = *holder->mesh();
    EXPECT_EQ(m.name(), "poster");
    EXPECT_EQ(m.check(), "");
    ASSERT_EQ(m.vertexCount(), 4u);
    EXPECT_EQ(o->getComponent<MeshRenderer>()->sharedMaterial(), asset->Materials[0]);
    // Around FramePos, with the frame's texture rectangle.
    const Animation2DFrame& f = asset->Events[0].Frames[1];
    glm::vec3 centre(0.0f);
    // A quarter of each of the four corners adds up to the centre at whatever angle the quad is
    // turned, so the position is checked without relying on corner order.
    for (const glm::vec3& v : m.vertices()) centre += v * 0.25f;
    EXPECT_NEAR(centre.x, f.FramePos.x, 1e-4f);
    EXPECT_NEAR(centre.y, f.FramePos.y, 1e-4f);
    EXPECT_EQ(m.uvs()[1], glm::vec2(uv.x, uv.y));

    Animation2D::SetFrameWithoutScript(*asset, *o, uv, 9, 0);
    EXPECT_TRUE(Log::contains("SetFrameWithoutScript: no event 9"));
}

// The asset ends at event 3, whose last frame is 1, so 7 and 9 are brought back to 3 and 1.
// FramePos minus Correct is the anchor point, and the scale of 3 set beforehand is overwritten by
// 1.
TEST_F(Animation2DDrawTest, SetFrameInEditPlacesTheObjectAtTheFramesAnchor) {
    Animation2D& s = sprite("edited");
    s.transform().setLocalScale({3, 3, 3});
    s.CurrentEvent = 7;  // out of range: clamped and stored back
    s.SetFrameInEdit(9);
    EXPECT_EQ(s.CurrentEvent, 3);
    EXPECT_EQ(s.CurrentFrame, 1);
    const Animation2DFrame& f = asset->Events[3].Frames[1];
    EXPECT_EQ(s.transform().localPosition(), glm::vec3(f.FramePos - f.Correct, 0.0f));
    EXPECT_EQ(s.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(rendererOf(s).sharedMaterial(), asset->Materials[0]);
    expectMeshHoldsTheQuad(s);

    // Without an asset there is no frame to show, so the call is expected to log the object's name
    // and do no harm.
    Animation2D& bare = object("no asset")->addComponent<Animation2D>();
    bare.SetFrameInEdit();
    EXPECT_TRUE(Log::contains("[Animation2D] EventsAsset does not exists for no asset"));
}
