// The built-in shapes: sizes, and triangles facing out (the renderer culls
// back faces, so an inward triangle would be a hole).
#include <gtest/gtest.h>

#include "platform/render/Primitives.h"

using namespace gr;

// Builds the built-in shapes and some small hand-made meshes and judges them by their geometry.
// Whether a triangle faces out follows from the order of its corners: the cross product of two
// edges must point away from a point inside the solid, or along one given direction for the flat
// shapes. The later tests cover the limits on segment counts, parts appended with a mirroring
// matrix, the messages of check(), and the version number that tells when a mesh has changed.
TEST(PrimitivesTest, ShapesHaveTheirSizesAndFaceOutward) {
    struct Case {
        const char* name;
        glm::vec3 size;
        bool closed;       // every triangle faces away from a point inside the solid
        glm::vec3 inside;  // closed shapes: that point; open shapes: the one direction all triangles face
    };
    // The wedge's inner point is the mean of the three corners of its side: y is (-0.5 - 0.5 +
    // 0.5) / 3 = -1/6 and z is (-0.5 + 0.5 + 0.5) / 3 = 1/6. A point on the ramp would give a
    // product of zero for the ramp's own triangles.
    const Case cases[] = {
        {"box", {1, 1, 1}, true, {0, 0, 0}},
        {"cylinder", {1, 2, 1}, true, {0, 0, 0}},
        {"sphere", {1, 1, 1}, true, {0, 0, 0}},
        {"wedge", {1, 1, 1}, true, {0, -1.0f / 6, 1.0f / 6}},  // the ramp passes through the box centre; the solid's centre is lower and back
        {"plane", {10, 0, 10}, false, {0, 1, 0}},
        {"quad", {1, 1, 0}, false, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Mesh m;
        ASSERT_TRUE(Primitives::build(c.name, m)) << c.name;
        // An empty string means that check() found nothing wrong.
        EXPECT_EQ(m.check(), "") << c.name;
        const glm::vec3 size = m.bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
        const auto& v = m.vertices();
        const auto& t = m.triangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            // Clockwise seen from the front: the plain cross product points out of the front.
            const glm::vec3 n = glm::cross(b - a, d - a);
            // For a solid this runs from the inner point to the middle of the triangle; for a flat
            // shape it is the fixed direction itself.
            const glm::vec3 out = c.closed ? (a + b + d) / 3.0f - c.inside : c.inside;
            // Zero counts as a failure too, which also catches triangles without any area.
            if (glm::dot(n, out) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name << " has triangles facing in";
        EXPECT_EQ(m.uvs().size(), v.size()) << c.name;
        EXPECT_EQ(m.colors().size(), v.size()) << c.name;
    }
    Mesh m;
    EXPECT_FALSE(Primitives::build("torus", m));
}

TEST(PrimitivesTest, SegmentCountsAreBounded) {
    Mesh few, many, usual;
    Primitives::cylinder(few, 1);
    Primitives::cylinder(usual, Primitives::kMinSegments);
    EXPECT_EQ(few.vertexCount(), usual.vertexCount()) << "one side is raised to the minimum";
    Primitives::cylinder(many, 100000);
    // This mesh is built a second time, so cylinder() has to replace the old contents; adding to
    // them would make the counts differ.
    Primitives::cylinder(usual, Primitives::kMaxSegments);
    EXPECT_EQ(many.vertexCount(), usual.vertexCount()) << "a scene typo cannot ask for a million sides";
}

TEST(MeshTest, AppendingAMirroredPartKeepsItFacingOut) {
    Mesh box, mirrored;
    Primitives::box(box);
    // glm takes the matrix column by column: x is negated and then moved by 3, so a corner at x =
    // 0.5 lands at 2.5. Mirroring reverses the order of the corners as seen from outside, so
    // append has to turn each triangle round again.
    mirrored.append(box, glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(3, 0, 0, 1)));
    const auto& v = mirrored.vertices();
    const auto& t = mirrored.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The mirrored box is centred at (3, 0, 0), so outward is measured from there.
        EXPECT_GT(glm::dot(n, (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f - glm::vec3(3, 0, 0)), 0.0f);
    }
}

TEST(MeshTest, CheckFindsWhatCannotBeDrawn) {
    Mesh m;
    const glm::vec3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.setVertices(v, 3);
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    const std::uint32_t bad[3] = {0, 1, 3};
    m.setTriangles(bad, 3);
    EXPECT_NE(m.check().find("refers to vertex 3 of 3"), std::string::npos);
    const std::uint32_t partial[2] = {0, 1};
    m.setTriangles(partial, 2);
    EXPECT_NE(m.check().find("multiple of 3"), std::string::npos);
    const glm::vec2 uv[2] = {};
    const std::uint32_t ok[3] = {0, 1, 2};
    // Valid triangles go back in first, so that two texture coordinates for three vertices are the
    // only thing left to report.
    m.setTriangles(ok, 3);
    m.setUvs(uv, 2);
    EXPECT_NE(m.check().find("texture coordinates"), std::string::npos);
}

TEST(MeshTest, ChangesBumpTheVersionAndKeepStorage) {
    Mesh m;
    const glm::vec3 v[4] = {};
    m.setVertices(v, 4);
    const auto version = m.version();
    const glm::vec3* storage = m.vertices().data();
    // The same data is set again and the version must still rise: it counts calls, not
    // differences. The count is unchanged too, so the vector has no need to move its storage.
    m.setVertices(v, 4);
    EXPECT_GT(m.version(), version) << "the renderer uploads it again";
    EXPECT_EQ(m.vertices().data(), storage) << "a sprite's four vertices each frame reuse their storage";
}
