// The importer on the generated sample and on broken records.
#include <gtest/gtest.h>

#include "animation/Animation2D.h"
#include "animation/AnimationAssetImporter.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderAssets.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

// Wraps one frame record in a document with one material and one event. eventExtra is pasted in
// front of the frames member, so it must be one or more JSON members without a trailing comma. An
// empty frameJson gives an empty frame list.
std::string withFrame(const std::string& frameJson, const std::string& eventExtra = R"("fps": 10)") {
    return R"({"materials": ["m"], "events": [{)" + eventExtra + R"(, "frames": [)" + frameJson + "]}]}";
}

// The rejection test edits this text by searching for exact pieces of it, spaces included. If the
// layout changes, find() returns npos and replace() throws std::out_of_range. The keys are spelled
// as the importer reads them.
const char* kGoodFrame = R"({"materialIdx": 0, "scaleX": 1, "scaleY": 1, "angle": 0, "anchorX": 16, "anchorY": 16,
    "positionX": 240, "positionY": 160, "frameWidth": 128, "frameHeight": 64, "oryginalWidth": 32,
    "oryginalHeight": 32, "left": 0, "top": 0})";

}  // namespace

TEST(AnimationAssetImporter, LoadsTheGeneratedSample) {
    Log::setQuiet(true);
    Log::clearRecent();
    // Both caches are static and outlive a test, so they are emptied to make this load really read
    // the files and build the material.
    AnimationAssetImporter::clearCache();
    RenderAssets::clear();
    // The engine definition keeps a plain pointer to res. Declaring res before the engine makes it
    // outlive the engine, since locals are destroyed in reverse order.
    Resources res(Resources::defaultRoots());
    EngineDef def;
    def.resources = &res;
    Engine engine(def);
    auto a = AnimationAssetImporter::load(res, "animations/demo_sprite");
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // keep the log quiet for the tests that follow.
    Log::setQuiet(false);
    ASSERT_TRUE(a) << "the sample is made by tools/make_sprite_sample at build time";
    ASSERT_EQ(a->Events.size(), 3u);
    EXPECT_EQ(a->MaterialPaths, (std::vector<std::string>{"materials/animations/demo_sprite"}));
    ASSERT_EQ(a->Materials.size(), 1u);
    EXPECT_EQ(a->Materials[0], RenderAssets::material("materials/animations/demo_sprite")) << "the shared render material";
    EXPECT_STREQ(a->Materials[0]->shader().name, "2D/Zbuf/UnlitAlphaColoring");
    ASSERT_TRUE(a->Materials[0]->mainTexture());
    EXPECT_EQ(a->Materials[0]->mainTexture()->width(), 128) << "the atlas itself, not the missing-texture checker";
    EXPECT_FALSE(Log::contains("failed to load"));
    EXPECT_TRUE((*a)[0].Loop());
    EXPECT_FLOAT_EQ((*a)[0].Fps, 10.0f);
    EXPECT_TRUE((*a)[1].HideAfterStop());
    EXPECT_FALSE((*a)[1].Loop());
    ASSERT_EQ((*a)[2].Frames.size(), 4u);
    EXPECT_TRUE((*a)[2].Frames[0].WindingCCW()) << "the mirrored spin";
    // Frame 3 starts at 0.75 of the atlas width, which is pixel column 96 of 128.
    EXPECT_NEAR((*a)[0].Frames[3].uvRect.x, 0.75f, 1e-6f);
    EXPECT_EQ(AnimationAssetImporter::load(res, "Animations/Demo_Sprite"), a) << "one asset per path, whatever the case";
}

TEST(AnimationAssetImporter, BuildsFramesThroughTheImportFormulas) {
    AnimationAsset a;
    // importText returns an empty string on success and otherwise a message. It gets no Resources
    // and accepts the material name as it stands; load() is what reports a path that leads to no
    // material.
    ASSERT_EQ(AnimationAssetImporter::importText(withFrame(kGoodFrame, R"("fps": 12, "flags": ["EVENT_LOOP", "EVENT_DONT_STOP_WAV"])"), a), "");
    const Animation2DFrame& f = a[0].Frames[0];
    // Built from the same numbers as kGoodFrame, so the results are compared for exact equality. A
    // change to one set of numbers needs the same change in the other.
    Animation2DFrame direct(0, "", 1, 1, 1, 0, 16, 16, "", 240, 160, 128, 64, 32, 32, 0, 0);
    EXPECT_EQ(f.FramePos, direct.FramePos);
    EXPECT_EQ(f.uvRect.xMax, direct.uvRect.xMax);
    EXPECT_TRUE(a[0].Loop());
    EXPECT_TRUE(a[0].DontStopWav());
}

TEST(AnimationAssetImporter, RejectsBrokenRecordsNamingWhere) {
    std::string noAnchor = kGoodFrame;
    // The 15 characters include the comma and the space after it, so the record stays valid JSON
    // and only the field is missing. The counts in the replacements below must match their search
    // texts in the same way.
    noAnchor.replace(noAnchor.find("\"anchorX\": 16, "), 15, "");
    std::string zeroAtlas = kGoodFrame;
    zeroAtlas.replace(zeroAtlas.find("\"frameWidth\": 128"), 17, "\"frameWidth\": 0");
    std::string badMaterial = kGoodFrame;
    badMaterial.replace(badMaterial.find("\"materialIdx\": 0"), 16, "\"materialIdx\": 3");
    std::string textScale = kGoodFrame;
    textScale.replace(textScale.find("\"scaleX\": 1"), 11, "\"scaleX\": \"big\"");
    // error is the expected start of the message: the JSON path of the faulty value, then the
    // reason.
    struct Case {
        std::string doc;
        std::string error;
    } cases[] = {
        {"{not json", "/: not valid JSON"},
        {R"({"events": []})", "/materials: missing"},
        {R"({"materials": ["m"], "events": []})", "/events: expected a list of events"},
        {withFrame(noAnchor), "/events/0/frames/0/anchorX: missing"},
        {withFrame(zeroAtlas), "/events/0/frames/0/frameWidth: must be more than 0"},
        {withFrame(badMaterial), "/events/0/frames/0/materialIdx: no material 3 (the asset has 1)"},
        {withFrame(textScale), "/events/0/frames/0/scaleX: expected a number"},
        {withFrame(kGoodFrame, R"("fps": 0)"), "/events/0/fps: must be more than 0"},
        {withFrame(kGoodFrame, R"("fps": 10, "flags": ["EVENT_LOOPS"])"), "/events/0/flags/0: expected a flag name"},
        {withFrame("", R"("fps": 10)"), "/events/0/frames: an event needs at least one frame"},
    };
    for (const Case& c : cases) {
        AnimationAsset a;
        std::string err = AnimationAssetImporter::importText(c.doc, a);
        // rfind with position 0 can match only at the very start, so this is a starts-with test.
        // Whatever follows the prefix, such as a parser's own detail, is left open.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << "got '" << err << "' for " << c.doc;
        EXPECT_TRUE(a.Events.empty()) << "nothing half-imported";
    }
}

TEST(AnimationAssetImporter, EveryMaterialPathIsCheckedAtLoad) {
    Log::setQuiet(true);
    Log::clearRecent();
    AnimationAssetImporter::clearCache();
    RenderAssets::clear();
    test::TempDir dir;
    dir.write("materials/atlas.json", R"({"shader": "2D/Zbuf/UnlitAlphaColoring"})");
    // Takes the material list as JSON text. The frame inside uses material 0, so in the misspelt
    // document the second path is refused although no frame refers to it.
    auto doc = [](const std::string& materials) {
        return R"({"materials": )" + materials + R"(, "events": [{"fps": 10, "frames": [)" + kGoodFrame + "]}]}";
    };
    dir.write("animations/good.json", doc(R"(["materials/atlas"])"));
    dir.write("animations/misspelt.json", doc(R"(["materials/atlas", "materials/atlass"])"));
    dir.write("animations/outside.json", doc(R"(["../materials/atlas"])"));
    // The temporary folder is the only root, so only the files written above can be found.
    Resources res({dir.path()});
    EngineDef def;
    def.resources = &res;
    Engine engine(def);

    auto good = AnimationAssetImporter::load(res, "animations/good");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->Materials.size(), 1u);
    EXPECT_STREQ(good->Materials[0]->shader().name, "2D/Zbuf/UnlitAlphaColoring");

    EXPECT_EQ(AnimationAssetImporter::load(res, "animations/misspelt"), nullptr);
    EXPECT_TRUE(Log::contains("ANIMATION: [animations/misspelt] failed to load: /materials/1: no material 'materials/atlass'"));
    EXPECT_EQ(AnimationAssetImporter::load(res, "animations/outside"), nullptr);
    // Only the path of the faulty entry is checked here; the wording of the reason may change.
    EXPECT_TRUE(Log::contains("ANIMATION: [animations/outside] failed to load: /materials/0: "));
    // Drops the assets and materials that came from the temporary folder, so that later tests
    // don't get them from the caches.
    AnimationAssetImporter::clearCache();
    RenderAssets::clear();
    Log::setQuiet(false);
}

TEST(AnimationAssetImporter, AMissingAssetIsLoggedWithItsPath) {
    Log::setQuiet(true);
    Log::clearRecent();
    Resources res(Resources::defaultRoots());
    // No engine is needed here, because the lookup fails before there is any material to resolve.
    EXPECT_EQ(AnimationAssetImporter::load(res, "animations/no_such_sprite"), nullptr);
    EXPECT_TRUE(Log::contains("ANIMATION: [animations/no_such_sprite] failed to load: not found"));
    Log::setQuiet(false);
}

TEST(AnimationAssetImporter, ScenesNameAssetsByPathAndFailLoudlyOnABadOne) {
    // The scene text names its component by type, so the types must be registered before it is
    // parsed.
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Resources res(Resources::defaultRoots());
    EngineDef def;
    def.resources = &res;
    Engine engine(def);
    SceneLoader::PreparedScene prepared;
    std::vector<LoadProblem> problems;
    // Event 2 is the mirrored one, and Winding starts as CW on purpose: finding CCW after Play
    // shows that the displayed frame set it.
    const std::string good = R"({"objects": [{"name": "wheel", "components": [
        {"type": "Animation2D", "fields": {"EventsAsset": "animations/demo_sprite", "CurrentEvent": 2, "Winding": "CW"}}]}]})";
    // Parsing only fills prepared and problems. The objects are made by buildScene, so a bad asset
    // path is reported before anything is built.
    ASSERT_TRUE(engine.loader().parseSceneText(good, "scenes/SpriteTest.json", prepared, problems))
        << (problems.empty() ? "" : problems[0].text());
    engine.loader().buildScene(prepared);
    Animation2D* s = engine.find("wheel")->getComponent<Animation2D>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->asset(), nullptr);
    EXPECT_EQ(s->asset()->Events.size(), 3u);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Winding, WindingMode::CCW) << "the mirrored event's frames turn the triangles";

    const std::string bad = R"({"objects": [{"name": "w", "components": [
        {"type": "Animation2D", "fields": {"EventsAsset": "animations/missing_sprite"}}]}]})";
    // Emptied so that problems[0] below belongs to the bad scene.
    problems.clear();
    EXPECT_FALSE(engine.loader().parseSceneText(bad, "scenes/SpriteTest.json", prepared, problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].text().find("animation asset 'animations/missing_sprite' failed to load: not found"), std::string::npos)
        << problems[0].text();
    Log::setQuiet(false);
}
