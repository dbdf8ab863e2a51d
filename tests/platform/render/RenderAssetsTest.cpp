// Materials, textures and meshes from files: what loads, and what a bad file
// does (a clear log line naming the file, a visible stand-in, no crash).
#include <gtest/gtest.h>

#include <utility>

#include "RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderAssets.h"

using namespace gr;

namespace {

class RenderAssetsTest : public test::SceneTest {
protected:
    // The base set-up has to run first. engine() is called only for what it sets up; its result is
    // not needed here.
    void SetUp() override {
        SceneTest::SetUp();
        engine();  // resources for the loaders
    }
    void rescan() { resources_->rescan(); }
    // Writes a picture of a single colour, four bytes a texel. The components must lie between 0
    // and 1, and the cast cuts the fraction off, so 0.5 becomes 127. The helper returns void
    // because ASSERT_TRUE leaves a function with a plain return.
    void writePng(const std::string& rel, int w, int h, const glm::vec4& c) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(c.x * 255);
            px[i + 1] = static_cast<std::uint8_t>(c.y * 255);
            px[i + 2] = static_cast<std::uint8_t>(c.z * 255);
            px[i + 3] = static_cast<std::uint8_t>(c.w * 255);
        }
        // The relative path may name folders that do not exist yet; ones that are already there
        // are no error.
        std::filesystem::create_directories((assets_.dir() / rel).parent_path());
        std::string err;
        ASSERT_TRUE(PngFile::write((assets_.dir() / rel).string(), w, h, px.data(), false, err)) << err;
    }
};

}  // namespace

TEST_F(RenderAssetsTest, AMaterialFileGivesShaderColoursTexturesTilingAndFloats) {
    writePng("textures/road.png", 4, 2, {0.5f, 0.5f, 0.5f, 1});
    // The texture is named without its extension. The tiling entry lists two scales and then two
    // offsets, the same order in which textureScaleOffset returns them.
    assets_.write("materials/road.json", R"({"shader": "Unlit",
        "colors": {"_Color": [1, 0.5, 0.25, 1], "_SpecColor": "#336699"},
        "textures": {"_MainTex": "textures/road"},
        "tiling": {"_MainTex": [1, 10, 0, 0.5]},
        "floats": {"_Shininess": 0.4}})");
    rescan();
    MaterialPtr m = RenderAssets::material("materials/road");
    EXPECT_EQ(m->name(), "road");
    EXPECT_EQ(m->path(), "materials/road");
    EXPECT_STREQ(m->shader().name, "Unlit");
    EXPECT_EQ(m->color(), glm::vec4(1, 0.5f, 0.25f, 1));
    // Blue is the last pair of digits in #336699: 0x99 is 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(m->color("_SpecColor").z, 0x99 / 255.0f, 1e-6f);
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->width(), 4);
    EXPECT_FALSE(m->mainTexture()->isFallback());
    EXPECT_EQ(m->textureScaleOffset("_MainTex"), glm::vec4(1, 10, 0, 0.5f));
    EXPECT_FLOAT_EQ(m->getFloat("_Shininess"), 0.4f);
    // The two spellings differ in case and in the extension. Equal pointers show that both lead to
    // the same object, so a change made through one is seen through the other.
    EXPECT_EQ(RenderAssets::material("Materials/Road.json"), m) << "one shared material, however the path is spelt";
    EXPECT_FALSE(Log::contains("RENDER:")) << "a good file logs nothing";
}

TEST_F(RenderAssetsTest, BadMaterialFilesAreLoggedAndReplacedOrPartlyKept) {
    // The files go wrong at different depths: the first breaks off in the middle, the second is
    // valid JSON but an array, and the last three are proper objects with entries that cannot be
    // used.
    assets_.write("materials/broken.json", R"({"shader": "Standard", "colors": )");
    assets_.write("materials/notobject.json", R"([1, 2, 3])");
    assets_.write("materials/oddshader.json", R"({"shader": "Fancy/Glass", "colors": {"_Color": [0, 1, 0, 1]}})");
    assets_.write("materials/badcolour.json", R"({"colors": {"_Color": "red", "_Emission": [1, 1, 0]}, "textures": {"_MainTex": 7}})");
    assets_.write("materials/notex.json", R"({"textures": {"_MainTex": "textures/nothere"}})");
    rescan();
    struct Case {
        const char* path;
        bool fallback;          // the magenta stand-in replaces the whole material
        const char* logLine;    // a line that must appear
    };
    // A file that gives no material object at all is replaced as a whole, while an object with bad
    // entries stays a material of its own and loses only those entries.
    const Case cases[] = {
        {"materials/missing", true, "RENDER: [materials/missing] failed to load: not found"},
        {"materials/broken", true, "RENDER: [materials/broken] malformed JSON"},
        {"materials/notobject", true, "RENDER: [materials/notobject] expected a material object"},
        {"materials/oddshader", false, "RENDER: [materials/oddshader] unknown shader 'Fancy/Glass', keeping 'Standard'"},
        {"materials/badcolour", false, "RENDER: [materials/badcolour] /colors/_Color: expected a colour"},
        {"materials/notex", false, "RENDER: [textures/nothere] failed to load: no such file (asked for at materials/notex /textures/_MainTex)"},
        {"../etc/passwd", true, "RENDER: [../etc/passwd] failed to load: '..' is not allowed"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a line logged for an earlier path cannot satisfy this
        // one.
        Log::clearRecent();
        MaterialPtr m = RenderAssets::material(c.path);
        ASSERT_TRUE(m) << c.path;
        EXPECT_EQ(m == RenderAssets::fallbackMaterial(), c.fallback) << c.path;
        EXPECT_TRUE(Log::contains(c.logLine)) << c.path << ": missing log line " << c.logLine;
    }
    // What could be kept was kept.
    EXPECT_EQ(RenderAssets::material("materials/oddshader")->color(), glm::vec4(0, 1, 0, 1));
    MaterialPtr bad = RenderAssets::material("materials/badcolour");
    EXPECT_EQ(bad->color(), glm::vec4(1.0f)) << "the bad main colour is skipped";
    // The file gives only three numbers for this colour; the missing alpha is filled in as 1.
    EXPECT_EQ(bad->color("_Emission"), glm::vec4(1, 1, 0, 1)) << "the good one is kept";
    EXPECT_TRUE(RenderAssets::material("materials/notex")->mainTexture()->isFallback()) << "a missing texture shows as the checker";
    // Asking again does not log again: one line per bad file.
    Log::clearRecent();
    RenderAssets::material("materials/missing");
    EXPECT_FALSE(Log::contains("RENDER:"));
}

TEST_F(RenderAssetsTest, CorruptPngFallsBackToTheChecker) {
    // The text begins with the correct PNG signature, so looking at the first eight bytes alone
    // would accept this file.
    assets_.write("textures/corrupt.png", "\x89PNG\r\n\x1a\n this is not really a picture");
    rescan();
    TexturePtr t = RenderAssets::texture("textures/corrupt");
    EXPECT_TRUE(t->isFallback());
    EXPECT_EQ(t->pixel(0, 0), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(t->pixel(1, 0), glm::vec4(1, 0, 1, 1)) << "magenta and black squares";
    EXPECT_TRUE(Log::contains("RENDER: [textures/corrupt] failed to load:"));
}

// A picture from a file is decoded when first read, let go once the GPU has it, and read
// again alike; one written to is the program's own and is kept.
TEST_F(RenderAssetsTest, FilePicturesDecodeWhenFirstReadAndCanBeLetGo) {
    writePng("textures/sign.png", 3, 2, {0.2f, 0.4f, 0.6f, 1});
    rescan();
    TexturePtr t = RenderAssets::texture("textures/sign");
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->pixelsResident()) << "loading read only the header";
    // The first read of a pixel decodes the whole picture; (2, 1) is the last column and row of a
    // 3x2 picture.
    const glm::vec4 c = t->pixel(2, 1);
    EXPECT_TRUE(t->pixelsResident());
    EXPECT_NEAR(c.z, 0.6f, 0.01f);
    // The const form of pixels() only reads. The texture must not count as written to here, or
    // releasePixels() would keep its pixels, as it does at the end of this test. The vector is a
    // copy, so it outlives the release.
    const std::vector<std::uint8_t> first = std::as_const(*t).pixels();
    t->releasePixels();
    EXPECT_FALSE(t->pixelsResident());
    // This read has to decode the file a second time, because the pixels were let go just before.
    EXPECT_EQ(std::as_const(*t).pixels(), first) << "read again, the same picture";

    t->setPixel(0, 0, {1, 0, 0, 1});
    // The same call as before with the opposite result: reading the file again would lose the red
    // texel, so the pixels must stay.
    t->releasePixels();
    EXPECT_TRUE(t->pixelsResident()) << "written to: nothing to read it back from";
    EXPECT_EQ(t->pixel(0, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(Log::contains("RENDER:"));
}

TEST_F(RenderAssetsTest, AFilePictureThatBreaksAfterLoadingShowsTheChecker) {
    writePng("textures/later.png", 8, 8, {0, 1, 0, 1});
    rescan();
    // Only the header has been read at this point, so the size of 8x8 is known while the pixels
    // are still in the file.
    TexturePtr t = RenderAssets::texture("textures/later");
    // The header was fine; the file then turns bad before the picture is first drawn.
    assets_.write("textures/later.png", "\x89PNG\r\n\x1a\n broken");
    EXPECT_EQ(t->pixel(1, 0), glm::vec4(1, 0, 1, 1)) << "magenta";
    EXPECT_EQ(t->pixel(0, 0), glm::vec4(0, 0, 0, 1)) << "and black squares";
    // 8 * 8 * 4 = 256 bytes. The checker has to fill the size already reported, so that the buffer
    // still agrees with the width and height.
    EXPECT_EQ(std::as_const(*t).pixels().size(), 8u * 8u * 4u) << "at the size the picture has";
    EXPECT_TRUE(Log::contains("failed to load")) << "the log names the file";
    EXPECT_TRUE(Log::contains("later.png"));
}

// Leaving a scene lets go of what only it used; what is still used stays the same object.
TEST_F(RenderAssetsTest, UnusedAssetsAreLetGoAndUsedOnesKept) {
    writePng("textures/a.png", 2, 2, {1, 1, 1, 1});
    writePng("textures/b.png", 2, 2, {1, 1, 1, 1});
    assets_.write("materials/ma.json", R"({"textures": {"_MainTex": "textures/a"}})");
    assets_.write("materials/mb.json", R"({"textures": {"_MainTex": "textures/b"}})");
    rescan();
    MaterialPtr kept = RenderAssets::material("materials/ma");
    // A plain pointer does not keep the texture alive; the material held in kept does that.
    const Texture* keptTexture = kept->mainTexture().get();
    // The temporary pointer dies at the end of this statement and the weak one does not own
    // anything, so from here on only RenderAssets itself keeps the material alive.
    std::weak_ptr<Material> dropped = RenderAssets::material("materials/mb");
    std::weak_ptr<Texture> droppedTexture = dropped.lock()->mainTexture();
    // The material has to go first, because it holds its texture; only then is the texture unused
    // as well. The count is a lower bound, since other unused assets may go in the same call.
    EXPECT_GE(RenderAssets::releaseUnused(), 2u) << "the unused material and then its texture";
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(droppedTexture.expired());
    EXPECT_EQ(RenderAssets::material("materials/ma"), kept);
    EXPECT_EQ(RenderAssets::texture("textures/a").get(), keptTexture);
    // Both objects had expired, so this loads the material and its texture from their files once
    // more.
    EXPECT_FALSE(RenderAssets::material("materials/mb")->mainTexture()->isFallback()) << "asked for again, loaded again";
}

TEST_F(RenderAssetsTest, MeshNamesArePrimitivesOrCompositions) {
    // The car has three parts: a box, a cylinder with 6 segments and another mesh file. Each part
    // has a position, and may have a rotation and scale, that place it in the whole.
    assets_.write("meshes/car.json", R"({"parts": [
        {"primitive": "box", "position": [0, 1, 0], "scale": [2, 1, 4], "color": [1, 0, 0, 1]},
        {"primitive": "cylinder", "segments": 6, "position": [1, 0.5, 1.5], "rotation": [0, 0, 90], "scale": [1, 0.2, 1]},
        {"mesh": "meshes/spoiler", "position": [0, 2, 2]}]})");
    assets_.write("meshes/spoiler.json", R"({"parts": [{"primitive": "wedge", "color": "#00ff00"}]})");
    rescan();
    Mesh box, cyl, wedge;
    Primitives::box(box);
    // The segment count has to match the one in car.json, or the vertex totals below would differ.
    Primitives::cylinder(cyl, 6);
    Primitives::wedge(wedge);
    MeshPtr car = RenderAssets::mesh("meshes/car");
    EXPECT_EQ(car->check(), "");
    // The totals simply add up, because parts are appended without merging vertices that they
    // share.
    EXPECT_EQ(car->vertexCount(), box.vertexCount() + cyl.vertexCount() + wedge.vertexCount());
    // Parts are appended in the order of the file, so the first vertex belongs to the box and the
    // last one to the nested wedge.
    EXPECT_EQ(car->colors().front(), glm::vec4(1, 0, 0, 1)) << "the body keeps its part colour";
    EXPECT_EQ(car->colors().back(), glm::vec4(0, 1, 0, 1)) << "the nested part keeps its own";
    // The wedge reaches 0.5 above its own centre, and 2 + 0.5 = 2.5; the box ends lower, at 1 +
    // 0.5 = 1.5.
    EXPECT_NEAR(car->bounds().max().y, 2.5f, 1e-5f) << "the spoiler, moved up by 2, tops the car";
    // The box is 4 long and centred at z = 0, so it reaches back to -0.5 * 4 = -2.
    EXPECT_NEAR(car->bounds().min().z, -2.0f, 1e-5f);

    EXPECT_EQ(RenderAssets::mesh("cylinder:8")->vertexCount(), RenderAssets::mesh("cylinder:8")->vertexCount());
    Mesh c8;
    Primitives::cylinder(c8, 8);
    // The number after the colon is the segment count, so the name must give the same mesh size as
    // a direct call with 8.
    EXPECT_EQ(RenderAssets::mesh("cylinder:8")->vertexCount(), c8.vertexCount());
    EXPECT_EQ(RenderAssets::mesh("box"), RenderAssets::mesh("BOX")) << "shared";
}

TEST_F(RenderAssetsTest, BadCompositionsBecomeABoxWithALogLine) {
    // This mesh names itself as its only part, so nothing but the limit on nesting brings the
    // loading to an end.
    assets_.write("meshes/loop.json", R"({"parts": [{"mesh": "meshes/loop"}]})");
    assets_.write("meshes/badprim.json", R"({"parts": [{"primitive": "torus"}]})");
    assets_.write("meshes/noparts.json", R"({"shapes": []})");
    assets_.write("meshes/badpos.json", R"({"parts": [{"primitive": "box", "position": [1, 2]}]})");
    rescan();
    Mesh box;
    Primitives::box(box);
    // Each path is paired with a piece of the log line that explains the failure.
    const std::pair<const char*, const char*> cases[] = {
        {"meshes/loop", "nest deeper than 8"},
        {"meshes/badprim", "/parts/0/primitive: expected one of box"},
        {"meshes/noparts", "expected {\"parts\": [...]}"},
        {"meshes/badpos", "/parts/0/position"},
        {"meshes/absent", "not found"},
    };
    for (auto [path, why] : cases) {
        Log::clearRecent();
        MeshPtr m = RenderAssets::mesh(path);
        EXPECT_EQ(m->vertexCount(), box.vertexCount()) << path;
        EXPECT_TRUE(Log::contains(std::string("RENDER: [") + path)) << path;
        EXPECT_TRUE(Log::contains(why)) << path << " should say: " << why;
    }
}

TEST_F(RenderAssetsTest, SceneFieldsNameAssetsAndAMissingOneStillLoadsTheScene) {
    assets_.write("materials/red.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
    // Both objects are well formed and differ in their material names: the first has a file, the
    // second does not. The missing one must not stop the scene from loading.
    load(R"({"objects": [
        {"name": "a", "components": [{"type": "MeshFilter", "fields": {"mesh": "sphere"}},
                                     {"type": "MeshRenderer", "fields": {"material": "materials/red"}}]},
        {"name": "b", "components": [{"type": "MeshFilter", "fields": {"mesh": "box"}},
                                     {"type": "MeshRenderer", "fields": {"material": "materials/nope"}}]}]})");
    auto* a = engine().find("a")->getComponent<MeshRenderer>();
    auto* b = engine().find("b")->getComponent<MeshRenderer>();
    EXPECT_EQ(a->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    // The renderer gets its mesh from the MeshFilter on the same object.
    ASSERT_TRUE(a->mesh());
    EXPECT_EQ(a->mesh()->name(), "sphere");
    EXPECT_EQ(b->sharedMaterial(), RenderAssets::fallbackMaterial());
    EXPECT_TRUE(Log::contains("RENDER: [materials/nope] failed to load: not found (asked for at "));
    // The positions count from 0: object 1 is b, and its component 1 is the MeshRenderer.
    EXPECT_TRUE(Log::contains("/objects/1/components/1/fields/material")) << "the line says where the name was written";
}

TEST_F(RenderAssetsTest, AWrongValueTypeIsASceneProblem) {
    assets_.write("scenes/Bad.json", R"({"objects": [{"name": "a", "components": [
        {"type": "MeshRenderer", "fields": {"material": 12}}]}]})");
    resources_->rescan();
    // The scene is asked for by its bare name, without the folder or the extension.
    EXPECT_FALSE(engine().loadSceneNow("Bad"));
    EXPECT_TRUE(Log::contains("expected a material resource path"));
}
