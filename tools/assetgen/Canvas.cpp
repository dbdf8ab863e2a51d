/*
 * Rasterises shapes into an image on the CPU. A shape is a function giving the signed distance
 * from a point to its edge; fill() samples it at pixel centres, turns the distance into coverage
 * and hands the colour to blendPixel(), which composites it over what is there, so later shapes
 * cover earlier ones. The boundsOf() helpers give the box that limits the sampling, and
 * blockText() draws its letters as many small boxes through the same path. The noise functions are
 * pure functions of point, period and seed, so equal arguments give equal textures.
 */
#include "assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "assetgen/Rng.h"

namespace gr::assetgen {

// Straight alpha means the colours are weighted by their alphas and the sum divided by the
// resulting alpha. Over a fully transparent pixel the old colour has weight 0, so a half-covered
// red edge stores pure red at alpha 0.5, without a dark fringe from the hidden colour.
void blendPixel(glm::vec4& d, const glm::vec4& s, float coverage) {
    float a = std::clamp(s.w * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float outA = a + d.w * (1.0f - a);
    glm::vec3 rgbOut = (glm::vec3(s) * a + glm::vec3(d) * d.w * (1.0f - a)) / std::max(outA, 1e-6f);
    d = glm::vec4(rgbOut, outA);
}

// The box is rounded outwards to whole pixels and then clipped, so one lying outside the image
// gives empty loops. It has to reach at least half a pixel beyond the shape, or the soft edge is
// cut off.
void fill(Image& img, const Box2& b, const Sdf& sdf, const std::function<glm::vec4(glm::vec2)>& color) {
    int x0 = std::max(0, static_cast<int>(std::floor(b.min.x))), y0 = std::max(0, static_cast<int>(std::floor(b.min.y)));
    int x1 = std::min(img.width, static_cast<int>(std::ceil(b.max.x))), y1 = std::min(img.height, static_cast<int>(std::ceil(b.max.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge ramp is one pixel wide and centred on the outline: a distance of -0.5 gives
            // full coverage, 0 gives half and +0.5 gives none.
            float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
            if (cov > 0.0f) blendPixel(img.at(x, y), color(p), cov);
        }
}

void fill(Image& img, const Box2& b, const Sdf& sdf, const glm::vec4& color) {
    fill(img, b, sdf, [&](glm::vec2) { return color; });
}

// Replaces pixels, alpha included, instead of blending as fill() does.
void paint(Image& img, const std::function<glm::vec4(glm::vec2)>& color) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = color({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

float sdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// The box is shrunk by radius and the distance then reduced by it, which rounds the corners and
// keeps the outer size. With half 10 and radius 2, a point 13 right of the centre has q = (5, -8),
// so the distance is 5 - 2 = 3. The min term supplies the negative distance inside, where the
// length is 0.
float sdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    // h is the nearest point's position along the segment, held to its ends, which gives round
    // caps. The lower limit on the divisor turns a segment of zero length into a circle around a.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips at each edge crossed by a horizontal ray from p, so an odd number of crossings means
// inside, whichever way the vertices wind. Needs at least one vertex; the last one joins back to
// the first.
float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end is tested with >= and the other with <, so a ray passing exactly through a
        // shared vertex is not counted for both edges.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdRing(glm::vec2 p, glm::vec2 c, float r, float halfWidth) { return std::abs(glm::length(p - c) - r) - halfWidth; }

// Starts from the first vertex, so v must not be empty.
Box2 boundsOf(const std::vector<glm::vec2>& v, float pad) {
    Box2 b{v[0], v[0]};
    for (const glm::vec2& p : v) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    b.min -= pad;
    b.max += pad;
    return b;
}

Box2 boundsOf(glm::vec2 c, float r, float pad) { return {c - (r + pad), c + (r + pad)}; }

float valueNoise(glm::vec2 p, int period, std::uint32_t seed) {
    float fx = std::floor(p.x), fy = std::floor(p.y);
    // Adding the period before the second modulo keeps negative cells in range: with period 4,
    // cell -1 gives (-1 + 4) % 4 = 3. The period must be positive.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    int x0 = wrap(static_cast<int>(fx)), y0 = wrap(static_cast<int>(fy));
    int x1 = wrap(x0 + 1), y1 = wrap(y0 + 1);
    // Dropping 8 bits of a 32-bit hash leaves 24, which a float holds exactly, and the factor is 1
    // / 2^24, so the value stays below 1.
    auto val = [&](int x, int y) { return static_cast<float>(hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f); };
    float tx = p.x - fx, ty = p.y - fy;
    // Smoothstep: the slope is zero at the lattice points, so neighbouring cells join without a
    // crease. A quarter of the way across, 0.25 becomes about 0.156.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = val(x0, y0) + (val(x1, y0) - val(x0, y0)) * tx;
    float b = val(x0, y1) + (val(x1, y1) - val(x0, y1)) * tx;
    return a + (b - a) * ty;
}

float fbm(glm::vec2 p, int octaves, int period, std::uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(p, period, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
        p *= 2.0f;
        // Doubles along with p so that the octaves repeat over the same distance: moving by 4 at
        // period 4 is moving by 8 at period 8 in the next octave.
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

glm::vec4 mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec4 rgb(unsigned hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

namespace {

// 5x7 glyphs, one row a string, '#' a block.
struct Glyph {
    char c;
    const char* rows[7];
};

const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Returns null for characters without a glyph, lowercase letters among them.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

constexpr float kAdvance = 6.0f;  // five cells of glyph and one of spacing

}  // namespace

// The last character has no spacing after it: three characters span 3 * 6 - 1 = 17 cells.
float blockTextWidth(const std::string& text, float cell) { return text.empty() ? 0.0f : (static_cast<float>(text.size()) * kAdvance - 1.0f) * cell; }

float blockText(Image& img, const std::string& text, glm::vec2 origin, float cell, const glm::vec4& color, float roundness) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = glyphOf(text[i]);
        // The position comes from the index, so an unknown character leaves a blank of normal
        // width and the result still agrees with blockTextWidth().
        if (!g) continue;
        glm::vec2 base = origin + glm::vec2(static_cast<float>(i) * kAdvance * cell, 0.0f);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c) {
                if (g->rows[r][c] != '#') continue;
                glm::vec2 centre = base + glm::vec2((static_cast<float>(c) + 0.5f) * cell, (static_cast<float>(r) + 0.5f) * cell);
                glm::vec2 half(cell * 0.5f + 1.0f);  // cells overlap so no seams show between them
                // The 2 extra pixels leave room for the soft edge. roundness is a fraction of the
                // cell size, not a number of pixels.
                fill(img, {centre - half - 2.0f, centre + half + 2.0f}, [&](glm::vec2 p) { return sdBox(p, centre, half, cell * roundness); },
                     color);
            }
    }
    return blockTextWidth(text, cell);
}

}  // namespace gr::assetgen
