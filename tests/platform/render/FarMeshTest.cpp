// Far away a composed mesh is drawn from a coarser version: round parts with
// fewer sides, the same outline and colours.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/vector_relational.hpp>

#include "RenderTestScene.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderAssets.h"

using namespace gr;

namespace {

// Both tests write their meshes as JSON through assets_, then call engine(), and after that ask
// RenderAssets for them by path without the extension.
class FarMeshTest : public gr::test::SceneTest {};

}  // namespace

TEST_F(FarMeshTest, RoundPartsGetACoarserFarVersionWithTheSameOutlineAndColours) {
    assets_.write("meshes/tree.json", R"({"parts": [
        {"primitive": "cylinder", "segments": 6, "position": [0, 1, 0], "scale": [0.5, 1, 0.5], "color": [0.45, 0.3, 0.18, 1]},
        {"primitive": "sphere", "segments": 8, "rings": 5, "position": [0, 2.8, 0], "scale": [2.4, 2, 2.4], "color": [0.2, 0.5, 0.18, 1]}]})");
    engine();
    MeshPtr tree = RenderAssets::mesh("meshes/tree");
    ASSERT_TRUE(tree);
    // This is a plain pointer obtained from the tree, so the tree is held for as long as the
    // pointer is read.
    const Mesh* far = tree->farVersion();
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->check().empty()) << far->check();
    // Cross-multiplying keeps the comparison in whole numbers: for 1000 entries in the full mesh
    // the far one must have fewer than 700.
    EXPECT_LT(far->triangles().size() * 10, tree->triangles().size() * 7) << "at least 30 % fewer triangles";
    // The outline: the same height, the width within a tenth (rings and sides fall elsewhere).
    const glm::vec3 full = tree->bounds().size(), coarse = far->bounds().size();
    // The height is held much tighter than the width: a cylinder's ends and a sphere's poles stay
    // put whatever the number of sides, while the widest corners shift.
    EXPECT_NEAR(coarse.y, full.y, 1e-4f);
    EXPECT_NEAR(coarse.x, full.x, full.x * 0.1f);
    EXPECT_NEAR(coarse.z, full.z, full.z * 0.1f);
    // Both colours are on it and nothing else.
    int trunk = 0, crown = 0;
    for (const glm::vec4& c : far->colors()) {
        // Colours are compared with a small tolerance per channel. Counting both kinds also
        // catches a far version that lost the whole trunk or crown.
        if (glm::all(glm::epsilonEqual(c, glm::vec4(0.45f, 0.3f, 0.18f, 1), 1e-5f))) ++trunk;
        else if (glm::all(glm::epsilonEqual(c, glm::vec4(0.2f, 0.5f, 0.18f, 1), 1e-5f))) ++crown;
        else ADD_FAILURE() << "a colour that is not the tree's";
    }
    EXPECT_GT(trunk, 0);
    EXPECT_GT(crown, 0);
}

TEST_F(FarMeshTest, OnlyCompositionsThatSaveTrianglesHaveOneAndAChangeDropsIt) {
    assets_.write("meshes/crates.json", R"({"parts": [{"primitive": "box"}, {"primitive": "wedge", "position": [0, 1, 0]}]})");
    assets_.write("meshes/post.json", R"({"parts": [{"primitive": "cylinder", "segments": 4}]})");
    // The yard names the wheel before that file is written, which does no harm because no mesh is
    // requested until all four exist.
    assets_.write("meshes/yard.json", R"({"parts": [{"mesh": "meshes/crates"}, {"mesh": "meshes/wheel"}]})");
    assets_.write("meshes/wheel.json", R"({"parts": [{"primitive": "cylinder", "segments": 12}]})");
    engine();
    EXPECT_EQ(RenderAssets::mesh("meshes/crates")->farVersion(), nullptr) << "boxes have no round parts";
    EXPECT_EQ(RenderAssets::mesh("meshes/post")->farVersion(), nullptr) << "four sides are as coarse as it gets";
    ASSERT_NE(RenderAssets::mesh("cylinder:12")->farVersion(), nullptr) << "a bare round primitive has one too";
    // Twelve sides drop to eight. Each side has two triangles on the wall and one on each end,
    // with three indices apiece: 8 * 4 * 3 = 96.
    EXPECT_EQ(RenderAssets::mesh("cylinder:12")->farVersion()->triangles().size(), 8u * 4u * 3u) << "eight sides of four triangles";
    EXPECT_EQ(RenderAssets::mesh("box")->farVersion(), nullptr);
    MeshPtr yard = RenderAssets::mesh("meshes/yard");
    ASSERT_NE(yard->farVersion(), nullptr) << "a nested round part counts";
    const Mesh* wheelFar = RenderAssets::mesh("meshes/wheel")->farVersion();
    ASSERT_NE(wheelFar, nullptr);
    // The crates have no far version, so they go into the yard's with all their triangles and the
    // wheel alone gets coarser.
    EXPECT_EQ(yard->farVersion()->triangles().size(),
              RenderAssets::mesh("meshes/crates")->triangles().size() + wheelFar->triangles().size())
        << "the nested wheel's own far version is used";

    // Copied while the yard still has its far version, so the null below is due to copying. The
    // colour change must come last, as it drops the version that the checks above read.
    Mesh copy(*yard);
    EXPECT_EQ(copy.farVersion(), nullptr) << "a copy may be changed: it does not keep the far version";
    yard->setColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(yard->farVersion(), nullptr) << "a changed mesh no longer matches its far version";
}
