/*
 * Generates simple shapes into a Mesh. Each shape function gathers corners, texture coordinates
 * and indices in a Builder, which turns every triangle to face a given outward direction; into()
 * then replaces the mesh's contents. Faces add their own corners instead of sharing them, so each
 * keeps its own texture coordinates. build() picks a shape by name, and buildCoarse() lowers the
 * counts of round shapes before passing them on to it.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gr {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Positions and texture coordinates grow in step through add(), and t holds indices into both.
// Corners must be added before tri() names them, since it reads their positions.
struct Builder {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;

    std::uint32_t add(const glm::vec3& p, const glm::vec2& tc) {
        v.push_back(p);
        uv.push_back(tc);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // A triangle turned so that it faces `outward` (clockwise seen from there).
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
        glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
        // Only the sign counts, so outward may be a rough direction of any length. A triangle
        // without area gives 0 and keeps its order.
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // A face quad seen from outside: corners top-left, top-right, bottom-right, bottom-left.
    void quad(const glm::vec3& tl, const glm::vec3& tr, const glm::vec3& br, const glm::vec3& bl, const glm::vec3& outward) {
        std::uint32_t a = add(tl, {0, 1}), b = add(tr, {1, 1}), c = add(br, {1, 0}), d = add(bl, {0, 0});
        // The two halves share the diagonal from top right to bottom left.
        tri(a, b, d, outward);
        tri(b, c, d, outward);
    }
    // Vertices go in before the colour, because setColor() sizes its channel by the vertex count.
    // Whatever the mesh held before is lost.
    void into(Mesh& m) {
        m.clear();
        m.setVertices(v);
        m.setUvs(uv);
        m.setColor(glm::vec4(1.0f));
        m.setTriangles(t);
    }
};

// A face of a box: outward normal n and the face's up u; right is what a viewer
// looking at it from outside sees as right (left-handed: right = up x forward).
void boxFace(Builder& b, const glm::vec3& n, const glm::vec3& u, const glm::vec3& half) {
    // For the face at -z with up +y, forward is +z and right comes out as +x, so the top left
    // corner is (-0.5, 0.5, -0.5) for a half size of 0.5.
    glm::vec3 forward = -n;
    glm::vec3 r = glm::cross(u, forward);
    glm::vec3 c = n * half;
    glm::vec3 ru = r * half, uu = u * half;
    b.quad(c - ru + uu, c + ru + uu, c + ru - uu, c - ru - uu, n);
}

}  // namespace

void Primitives::box(Mesh& out) {
    Builder b;
    const glm::vec3 h(0.5f);
    boxFace(b, {0, 0, -1}, {0, 1, 0}, h);
    boxFace(b, {0, 0, 1}, {0, 1, 0}, h);
    boxFace(b, {1, 0, 0}, {0, 1, 0}, h);
    boxFace(b, {-1, 0, 0}, {0, 1, 0}, h);
    // Top and bottom need an up along z: one parallel to the normal would make the cross product
    // zero and collapse the face.
    boxFace(b, {0, 1, 0}, {0, 0, 1}, h);
    boxFace(b, {0, -1, 0}, {0, 0, -1}, h);
    b.into(out);
    out.setName("box");
}

// Radius 0.5 and height 2, centred on the origin. Every segment adds 10 corners and 4 triangles,
// so 8 segments make 80 corners and 32 triangles.
void Primitives::cylinder(Mesh& out, int segments) {
    segments = std::clamp(segments, kMinSegments, kMaxSegments);
    Builder b;
    const float r = 0.5f, y0 = -1.0f, y1 = 1.0f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec3 p0(std::cos(a0) * r, 0, std::sin(a0) * r), p1(std::cos(a1) * r, 0, std::sin(a1) * r);
        // The sum of the two rim points aims at the middle of the side face. It would be zero with
        // only two segments, where the points lie opposite each other.
        glm::vec3 out0 = glm::normalize(p0 + p1);
        // The last segment ends at u = 1 on corners of its own, so the texture does not run
        // backwards across the seam.
        float u0 = static_cast<float>(i) / static_cast<float>(segments), u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        std::uint32_t a = b.add(p0 + glm::vec3(0, y1, 0), {u0, 1}), c = b.add(p1 + glm::vec3(0, y1, 0), {u1, 1});
        std::uint32_t d = b.add(p1 + glm::vec3(0, y0, 0), {u1, 0}), e = b.add(p0 + glm::vec3(0, y0, 0), {u0, 0});
        b.tri(a, c, e, out0);
        b.tri(c, d, e, out0);
        // Caps: a fan around the centre of each end.
        std::uint32_t tc = b.add({0, y1, 0}, {0.5f, 0.5f});
        std::uint32_t t0 = b.add(p0 + glm::vec3(0, y1, 0), {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f});
        std::uint32_t t1 = b.add(p1 + glm::vec3(0, y1, 0), {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f});
        b.tri(tc, t0, t1, {0, 1, 0});
        std::uint32_t bc = b.add({0, y0, 0}, {0.5f, 0.5f});
        // v is flipped against the top cap, because the circle runs the other way round when seen
        // from below.
        std::uint32_t b0 = b.add(p0 + glm::vec3(0, y0, 0), {0.5f + std::cos(a0) * 0.5f, 0.5f - std::sin(a0) * 0.5f});
        std::uint32_t b1 = b.add(p1 + glm::vec3(0, y0, 0), {0.5f + std::cos(a1) * 0.5f, 0.5f - std::sin(a1) * 0.5f});
        b.tri(bc, b0, b1, {0, -1, 0});
    }
    b.into(out);
    out.setName("cylinder");
}

// Radius 0.5. Rings run from the top pole to the bottom one: with 4 rings, ring 2 is the equator
// at y = 0. At least two are needed, or both triangles of every patch would be skipped below.
void Primitives::sphere(Mesh& out, int segments, int rings) {
    segments = std::clamp(segments, kMinSegments, kMaxSegments);
    rings = std::clamp(rings, 2, kMaxSegments);
    Builder b;
    const float r = 0.5f;
    auto at = [&](int ring, int seg) {
        float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the top
        float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::cos(phi) * r, std::cos(theta) * r, std::sin(theta) * std::sin(phi) * r);
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int seg = 0; seg < segments; ++seg) {
            glm::vec3 p00 = at(ring, seg), p01 = at(ring, seg + 1), p10 = at(ring + 1, seg), p11 = at(ring + 1, seg + 1);
            float u0 = static_cast<float>(seg) / static_cast<float>(segments), u1 = static_cast<float>(seg + 1) / static_cast<float>(segments);
            float v0 = 1.0f - static_cast<float>(ring) / static_cast<float>(rings), v1 = 1.0f - static_cast<float>(ring + 1) / static_cast<float>(rings);
            // The sum of the four corners points away from the centre, which is all tri() needs to
            // choose the winding.
            glm::vec3 mid = glm::normalize(p00 + p01 + p10 + p11);
            std::uint32_t a = b.add(p00, {u0, v0}), c = b.add(p01, {u1, v0}), d = b.add(p11, {u1, v1}), e = b.add(p10, {u0, v1});
            // Leaving out the triangles without area gives 2 * segments * (rings - 1) in all: 48
            // for 8 segments and 4 rings.
            if (ring != 0) b.tri(a, c, e, mid);           // the top ring's upper edge is a point
            if (ring != rings - 1) b.tri(c, d, e, mid);   // the bottom ring's lower edge is a point
        }
    b.into(out);
    out.setName("sphere");
}

// Lies at y = 0, 10 units on a side and centred on the origin, facing up. Texture coordinates run
// from 0 to 1 over the whole plane, not per cell; 4 segments give cells 2.5 wide.
void Primitives::plane(Mesh& out, int segments) {
    segments = std::clamp(segments, 1, kMaxSegments);
    Builder b;
    const float size = 10.0f, step = size / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < segments; ++j) {
            float x0 = -5.0f + step * static_cast<float>(i), x1 = x0 + step;
            float z0 = -5.0f + step * static_cast<float>(j), z1 = z0 + step;
            std::uint32_t a = b.add({x0, 0, z1}, {(x0 + 5) / size, (z1 + 5) / size});
            std::uint32_t c = b.add({x1, 0, z1}, {(x1 + 5) / size, (z1 + 5) / size});
            std::uint32_t d = b.add({x1, 0, z0}, {(x1 + 5) / size, (z0 + 5) / size});
            std::uint32_t e = b.add({x0, 0, z0}, {(x0 + 5) / size, (z0 + 5) / size});
            b.tri(a, c, e, {0, 1, 0});
            b.tri(c, d, e, {0, 1, 0});
        }
    b.into(out);
    out.setName("plane");
}

// One unit square in the xy plane, facing -z only.
void Primitives::quad(Mesh& out) {
    Builder b;
    b.quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, -1});
    b.into(out);
    out.setName("quad");
}

void Primitives::wedge(Mesh& out) {
    Builder b;
    const glm::vec3 fbl(-0.5f, -0.5f, -0.5f), fbr(0.5f, -0.5f, -0.5f);  // front bottom edge
    const glm::vec3 bbl(-0.5f, -0.5f, 0.5f), bbr(0.5f, -0.5f, 0.5f);    // back bottom edge
    const glm::vec3 btl(-0.5f, 0.5f, 0.5f), btr(0.5f, 0.5f, 0.5f);      // back top edge
    // The ramp climbs from the front bottom edge to the back top edge, so its outside looks up and
    // to the front.
    glm::vec3 slope = glm::normalize(glm::vec3(0, 1, -1));
    b.quad(btl, btr, fbr, fbl, slope);                 // the ramp
    // Seen from behind, +x is on the left, hence the swapped corners.
    b.quad(btr, btl, bbl, bbr, {0, 0, 1});             // the back
    b.quad(bbl, bbr, fbr, fbl, {0, -1, 0});            // the floor
    // The two sides are single triangles with corners of their own, as their texture coordinates
    // differ from those of the ramp and floor.
    std::uint32_t l0 = b.add(fbl, {0, 0}), l1 = b.add(bbl, {1, 0}), l2 = b.add(btl, {1, 1});
    b.tri(l0, l1, l2, {-1, 0, 0});
    std::uint32_t r0 = b.add(fbr, {1, 0}), r1 = b.add(bbr, {0, 0}), r2 = b.add(btr, {0, 1});
    b.tri(r0, r1, r2, {1, 0, 0});
    b.into(out);
    out.setName("wedge");
}

bool Primitives::buildCoarse(std::string_view n, Mesh& out, int segments, int rings) {
    // Two thirds of the count, rounded up, but not below the minimum and never above the count
    // itself. With a minimum of 6, 12 becomes 8, 8 becomes 6 and 4 stays 4.
    auto coarser = [](int count, int minimum) { return std::min(count, std::max(minimum, (2 * count + 2) / 3)); };
    // Defaults and limits are applied first, so the reduction starts from the count the full shape
    // is really built with.
    const int seg = std::clamp(segments > 0 ? segments : kDefaultSegments, kMinSegments, kMaxSegments);
    if (n == "cylinder") return build(n, out, coarser(seg, kMinCoarseSegments), 0);
    if (n == "sphere") {
        const int r = std::clamp(rings > 0 ? rings : kDefaultRings, 2, kMaxSegments);
        return build(n, out, coarser(seg, kMinCoarseSegments), coarser(r, kMinCoarseRings));
    }
    // The other shapes come out just as build() makes them, and an unknown name still returns
    // false.
    return build(n, out, segments, rings);
}

// Has to list the same names as build(), or the two would disagree on what can be built.
bool Primitives::isPrimitive(std::string_view n) {
    return n == "box" || n == "cube" || n == "cylinder" || n == "sphere" || n == "plane" || n == "quad" || n == "wedge";
}

// Counts of zero or less mean the default. An unknown name returns false and leaves the mesh
// untouched.
bool Primitives::build(std::string_view n, Mesh& out, int segments, int rings) {
    if (n == "box" || n == "cube") box(out);
    else if (n == "cylinder") cylinder(out, segments > 0 ? segments : kDefaultSegments);
    else if (n == "sphere") sphere(out, segments > 0 ? segments : kDefaultSegments, rings > 0 ? rings : kDefaultRings);
    else if (n == "plane") plane(out, segments > 0 ? segments : 1);
    else if (n == "quad") quad(out);
    else if (n == "wedge") wedge(out);
    else return false;
    return true;
}

}  // namespace gr
