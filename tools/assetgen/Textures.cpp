/*
 * Draws the game's textures from code, using noise for surfaces and signed distance functions for
 * shapes. Full pictures are painted by a function that gives a colour for each pixel; sprites and
 * icons are built from fills, where a shape function is negative inside, and later fills lie over
 * earlier ones. Distances combine simply: the minimum joins shapes, the maximum intersects them,
 * and the maximum with a negated shape cuts it out. Sizes mostly follow the picture's width or
 * height, and y grows downward. The tables at the end tie each path and pixel size to its drawing
 * function, and some functions rely on the proportions given there.
 */
#include "assetgen/Textures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "assetgen/Canvas.h"
#include "assetgen/Dsp.h"
#include "assetgen/Rng.h"

namespace gr::assetgen {

namespace {

using glm::vec2;
using glm::vec4;

// Road

struct RoadStyle {
    // Noise blends between these two tones, so neither is likely to appear pure over a large area.
    vec4 asphalt, asphaltLight;
    vec4 centreLine, edgeLine;
    vec4 shoulder;          // what lies at the edges (grass, snow, sand)
    float shoulderAmount;   // how far it reaches onto the road
    float lineWear;         // 0 fresh paint .. 1 nearly gone
    // Each noise layer adds its own offset to this, so the layers do not line up.
    std::uint32_t seed;
};

Image road(int w, int h, const RoadStyle& st) {
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const int cells = 16;
    paint(img, [&](vec2 p) {
        // 16 noise cells across and 32 down, which makes them square in a picture twice as high as
        // wide.
        vec2 q(p.x / fw * cells, p.y / fh * cells * 2.0f);
        // The period grows with the scale: doubled coordinates span 32 cells across, so the noise
        // must repeat after 32 to meet at the left and right edges. The patch and wear layers
        // follow the same rule with 4 and 48.
        float grain = fbm(q * 2.0f, 4, cells * 2, st.seed);
        float patch = fbm(q * 0.25f, 3, cells / 4 * 1, st.seed + 7u);
        vec4 c = mix(st.asphalt, st.asphaltLight, 0.35f * grain + 0.5f * patch);
        float u = p.x / fw;
        // Edge lines at 6% and 94%, dashed centre line, all worn by noise.
        float wear = fbm(q * 3.0f, 3, cells * 3, st.seed + 3u);
        // A fresh road with lineWear 0.15 loses paint only where the noise is at or below 0.12; at
        // 0.6 the limit is 0.48, so much more is gone.
        bool paintVisible = wear > st.lineWear * 0.8f;
        // 0.012 is half the line's width: 2.4% of 256 pixels is about 6 pixels.
        if (paintVisible && (std::abs(u - 0.07f) < 0.012f || std::abs(u - 0.93f) < 0.012f)) c = mix(c, st.edgeLine, 0.9f);
        // The fraction of the current dash: row 300 of 512 gives 2.34, so 0.34, which is painted.
        // In a 512-pixel tile a dash repeats every 128 pixels with about 70 of paint. The count
        // must stay whole, or the dashes break where tiles meet.
        float dash = std::fmod(p.y / fh * 4.0f, 1.0f);  // four dashes per tile
        if (paintVisible && std::abs(u - 0.5f) < 0.012f && dash < 0.55f) c = mix(c, st.centreLine, 0.9f);
        // The shoulder creeps in from both edges, ragged.
        float edge = std::min(u, 1.0f - u);
        // Left and right read different rows of the noise, so the two shoulders do not mirror each
        // other. With noise from 0 to 1 the reach varies between 0.6 and 1.4 times the set amount.
        float reach = st.shoulderAmount * (0.6f + 0.8f * fbm(vec2(q.y * 0.8f, u < 0.5f ? 1.0f : 5.0f), 3, cells * 2, st.seed + 11u));
        // Blends in over 2% of the width. Coming after the lines, it can cover them.
        if (edge < reach) c = mix(c, st.shoulder, std::clamp((reach - edge) / 0.02f, 0.0f, 1.0f));
        // Alpha is forced to 1, which lets the encoder store the picture as RGB.
        return vec4(glm::vec3(c), 1.0f);
    });
    return img;
}

// The values follow the field order of RoadStyle. Across the three levels the paint gets more
// worn: 0.15, 0.45 and then 0.6.
Image roadLevel1(int w, int h) {
    return road(w, h, {rgb(0x2e2f33), rgb(0x45474c), rgb(0xf2c230), rgb(0xe8e8e8), rgb(0x4d6b2a), 0.03f, 0.15f, 101u});
}
Image roadLevel2(int w, int h) {
    return road(w, h, {rgb(0x4a4f58), rgb(0x70767f), rgb(0xd9b54a), rgb(0xdfe6ee), rgb(0xeef3f8), 0.09f, 0.45f, 102u});
}
Image roadLevel3(int w, int h) {
    return road(w, h, {rgb(0x5a5047), rgb(0x7d6e5c), rgb(0xe0b040), rgb(0xd8d0c0), rgb(0xc9a66b), 0.07f, 0.6f, 103u});
}

// Ground

Image ground(int w, int h, vec4 dark, vec4 mid, vec4 light, vec4 speck, std::uint32_t seed, float speckAmount) {
    Image img(w, h);
    const int period = 8;
    paint(img, [&](vec2 p) {
        // Both axes are divided by the width, so the cells stay square. The pattern closes
        // vertically only when the height is a whole multiple of the width, as in the square
        // pictures of the table.
        vec2 q = p / static_cast<float>(w) * static_cast<float>(period);
        float n = fbm(q, 5, period, seed);
        // Finer noise with its own seed, so specks fall independently of the light and dark areas.
        float d = fbm(q * 4.0f, 2, period * 4, seed + 9u);
        // Two ramps that meet at mid when n is 0.5; n = 0.25 is halfway from dark to mid.
        vec4 c = n < 0.5f ? mix(dark, mid, n * 2.0f) : mix(mid, light, (n - 0.5f) * 2.0f);
        // With an amount of 0.12, only noise above 0.88 becomes a speck.
        if (d > 1.0f - speckAmount) c = mix(c, speck, 0.6f);
        return vec4(glm::vec3(c), 1.0f);
    });
    return img;
}

Image grassGround(int w, int h) { return ground(w, h, rgb(0x2f4a1c), rgb(0x4f7a2a), rgb(0x7aa23f), rgb(0xa6c35a), 201u, 0.12f); }
Image snowGround(int w, int h) { return ground(w, h, rgb(0xb9c6d4), rgb(0xdfe7ef), rgb(0xfbfdff), rgb(0x8ea0b3), 202u, 0.06f); }
Image dryGround(int w, int h) { return ground(w, h, rgb(0x8a6a3f), rgb(0xb38b55), rgb(0xd4b07a), rgb(0x5e4a2e), 203u, 0.1f); }

// Skies: a vertical gradient with clouds, repeating around the horizon (x).

Image sky(int w, int h, vec4 zenith, vec4 horizon, vec4 cloud, float cover, vec4 glow, float glowX, std::uint32_t seed) {
    Image img(w, h);
    const int period = 6;
    paint(img, [&](vec2 p) {
        float v = p.y / static_cast<float>(h);  // 0 top .. 1 horizon
        // The power holds the zenith colour longer: halfway down, only about 33% of the horizon
        // colour is mixed in.
        vec4 c = mix(zenith, horizon, std::pow(v, 1.6f));
        float gx = std::abs(p.x / static_cast<float>(w) - glowX);
        // The shorter way around the horizon, so the glow carries on across the picture's side
        // edges: with the glow at 0.7, a pixel at 0.05 is 0.35 away, not 0.65.
        gx = std::min(gx, 1.0f - gx) * 2.0f;  // the picture is twice as wide as high
        float gy = v - 0.85f;
        // At a distance of 0.1, in picture heights, the glow has dropped to about 37%.
        float g = std::exp(-(gx * gx + gy * gy) / 0.01f);  // the sun's glow, low over the horizon
        c = mix(c, glow, g);
        vec2 q(p.x / static_cast<float>(w) * period, v * 10.0f);  // cells wider than high: flat clouds
        // The period equals the number of cells across, which makes the left and right edges meet.
        // No such match is kept vertically.
        float n = fbm(q, 5, period, seed);
        // Full strength at 0.55 of the height, fading to nothing near 0.1 and at the bottom.
        float band = std::clamp(1.0f - std::abs(v - 0.55f) * 2.2f, 0.0f, 1.0f);  // clouds gather above the horizon
        // A cover of 0.45 starts clouds where the noise passes 0.55 and makes them full at about
        // 0.88.
        float cl = std::clamp((n - (1.0f - cover)) * 3.0f, 0.0f, 1.0f) * band;
        // Clouds are mixed in after the glow, so they can veil it.
        c = mix(c, cloud, cl * 0.85f);
        return vec4(glm::vec3(c), 1.0f);
    });
    return img;
}

Image skyLevel1(int w, int h) { return sky(w, h, rgb(0x2f6fc0), rgb(0xa9d4f0), rgb(0xffffff), 0.45f, rgb(0xfff3c4), 0.3f, 301u); }
Image skyLevel2(int w, int h) { return sky(w, h, rgb(0x7b8ea6), rgb(0xd7dfe8), rgb(0xf1f4f7), 0.75f, rgb(0xffffff), 0.6f, 302u); }
Image skyLevel3(int w, int h) { return sky(w, h, rgb(0x5a86b8), rgb(0xf0c58a), rgb(0xf7e2c0), 0.25f, rgb(0xffb45a), 0.5f, 303u); }
Image skyLevel4(int w, int h) { return sky(w, h, rgb(0x1a1433), rgb(0xc2567a), rgb(0x5a3a66), 0.4f, rgb(0xff8a4a), 0.7f, 304u); }

// Sprites (transparent backgrounds)

vec2 centreOf(int w, int h) { return {static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f}; }

Image coin(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.44f;
    // The gradient's centre is moved up and to the left by 0.3 r, so the coin looks lit from
    // there.
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdCircle(p, c, r); },
         [&](vec2 p) { return mix(rgb(0xffe27a), rgb(0xc98a12), glm::length(p - c + vec2(r * 0.3f)) / (r * 1.6f)); });
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdRing(p, c, r * 0.8f, r * 0.05f); }, rgb(0xa86f0c, 0.8f));
    // A bold "$": an S of two arcs and a bar.
    float s = r * 0.32f, t = r * 0.09f;
    auto dollar = [&](vec2 p) {
        vec2 top = c + vec2(0.0f, -s * 0.55f), bottom = c + vec2(0.0f, s * 0.55f);
        // Distance to a circle's line, less half the stroke. Each circle has a radius of 0.55 s
        // and sits 0.55 s from the centre, so the two touch in the middle.
        float upper = std::abs(glm::length(p - top) - s * 0.55f) - t;
        float lower = std::abs(glm::length(p - bottom) - s * 0.55f) - t;
        // A large distance counts as far outside, which drops this part from the union below.
        if (p.x > c.x && p.y < top.y + s * 0.1f && p.y > top.y - s * 0.2f) upper = 1e3f;   // open the S on the right at the top
        if (p.x < c.x && p.y > bottom.y - s * 0.1f && p.y < bottom.y + s * 0.2f) lower = 1e3f;  // and on the left at the bottom
        if (p.y > top.y && p.x > c.x) upper = std::max(upper, p.y - c.y);
        if (p.y < bottom.y && p.x < c.x) lower = std::max(lower, c.y - p.y);
        float bar = sdBox(p, c, vec2(t * 0.8f, s * 1.45f));
        return std::min({upper, lower, bar});
    };
    fill(img, boundsOf(c, r), dollar, rgb(0x7a4e00));
    return img;
}

Image ammoCrate(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float a = static_cast<float>(w) * 0.42f;
    // The wood-like mottling is measured in pixels, not in picture widths, so its grain does not
    // grow with the picture. A period of 64 is far more than the 11 or so cells across 256 pixels,
    // so no repeat shows.
    fill(img, {c - a - 2.0f, c + a + 2.0f}, [&](vec2 p) { return sdBox(p, c, vec2(a), a * 0.08f); },
         [&](vec2 p) { return mix(rgb(0x6b7a3a), rgb(0x3f4a22), fbm(p / 24.0f, 3, 64, 401u)); });
    // The absolute distance to a box's edge, less a half width, turns the solid box into an
    // outline.
    fill(img, {c - a - 2.0f, c + a + 2.0f}, [&](vec2 p) { return std::abs(sdBox(p, c, vec2(a * 0.9f), a * 0.05f)) - a * 0.04f; }, rgb(0x2c3318));
    // Three cartridges standing.
    for (int k = -1; k <= 1; ++k) {
        // The cartridges stand 0.42 a apart around the centre, and each is drawn as a case with a
        // rounded tip over it.
        vec2 b = c + vec2(static_cast<float>(k) * a * 0.42f, a * 0.05f);
        fill(img, {b - a, b + a}, [&](vec2 p) { return sdBox(p, b + vec2(0, a * 0.18f), vec2(a * 0.12f, a * 0.35f), a * 0.03f); }, rgb(0xd9a53a));
        fill(img, {b - a, b + a}, [&](vec2 p) { return sdSegment(p, b + vec2(0, -a * 0.2f), b + vec2(0, -a * 0.35f), a * 0.12f); }, rgb(0xb0683a));
    }
    return img;
}

// Takes a drawing made on a grid 100 units wide with its origin in the middle, and places it in
// pixels. In a 256-pixel picture k is 2.56, so the point (6, -38) lands at about (143, 31). The
// points come in by value because they are changed in place.
std::vector<vec2> scaled(std::vector<vec2> pts, vec2 origin, float k) {
    for (vec2& p : pts) p = origin + p * k;
    return pts;
}

Image lightning(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float k = static_cast<float>(w) / 100.0f;
    fill(img, boundsOf(c, static_cast<float>(w) * 0.5f, 0.0f), [&](vec2 p) { return sdCircle(p, c, static_cast<float>(w) * 0.45f); },
         [&](vec2 p) { return mix(rgb(0x3a8cff, 0.95f), rgb(0x0b2a66, 0.95f), glm::length(p - c) / (static_cast<float>(w) * 0.45f)); });
    auto bolt = scaled({{6, -38}, {-16, 4}, {0, 4}, {-8, 38}, {18, -8}, {2, -8}, {14, -38}}, c, k);
    // Subtracting from the distance grows the shape by 1.5 units, which leaves a dark border once
    // the yellow bolt is drawn over it.
    fill(img, boundsOf(bolt), [&](vec2 p) { return sdPolygon(p, bolt) - 1.5f * k; }, rgb(0x0b2a66));
    fill(img, boundsOf(bolt), [&](vec2 p) { return sdPolygon(p, bolt); }, rgb(0xfff27a));
    return img;
}

Image hollow(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.42f;
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdCircle(p, c, r); },
         [&](vec2 p) { return vec4(0.55f, 0.9f, 1.0f, 0.25f + 0.45f * glm::length(p - c) / r); });  // see-through, rim brighter
    // Centred on the disc's own edge, so half of the ring's stroke lies outside it.
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdRing(p, c, r, r * 0.05f); }, rgb(0xc8f4ff, 0.95f));
    // A short highlight at the upper left makes the disc read as a bubble.
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdSegment(p, c + vec2(-r * 0.45f, -r * 0.35f), c + vec2(-r * 0.2f, -r * 0.55f), r * 0.07f); },
         rgb(0xffffff, 0.9f));
    return img;
}

Image jumbo(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.45f, k = static_cast<float>(w) / 100.0f;
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdCircle(p, c, r); },
         [&](vec2 p) { return mix(rgb(0xff7a3a, 0.95f), rgb(0x8a1f0a, 0.95f), glm::length(p - c) / r); });
    for (int i = 0; i < 2; ++i) {  // two chevrons pointing up: grow
        // The two arrows sit 22 units apart, at offsets -4 and 18.
        float y = static_cast<float>(i) * 22.0f - 4.0f;
        // Six points: the outer roof line and then the inner one, 12 units lower at the tip.
        auto chevron = scaled({{0, -26 + y}, {24, -2 + y}, {14, -2 + y}, {0, -14 + y}, {-14, -2 + y}, {-24, -2 + y}}, c, k);
        fill(img, boundsOf(chevron), [&](vec2 p) { return sdPolygon(p, chevron); }, rgb(0xffffff));
    }
    return img;
}

// Effects

Image explosionSheet(int w, int h) {
    // 4 x 4 frames, left to right, top to bottom: a fireball that swells, darkens to smoke and fades.
    Image img(w, h);
    const int frames = 16;
    // One cell's side, taken from the width and used for the rows as well, so the sheet has to be
    // square.
    float fw = static_cast<float>(w) / 4.0f;
    for (int f = 0; f < frames; ++f) {
        // Frame 6 is column 2, row 1; with cells of 128 pixels its centre is (320, 192).
        vec2 c(fw * (static_cast<float>(f % 4) + 0.5f), fw * (static_cast<float>(f / 4) + 0.5f));
        // Runs from 0 in the first frame to exactly 1 in the last.
        float t = static_cast<float>(f) / (frames - 1);
        // The root makes the ball swell fast at first and slowly later, from 0.18 to 0.46 of a
        // cell.
        float r = fw * (0.18f + 0.28f * std::sqrt(t));
        auto shape = [&](vec2 p) {
            vec2 d = p - c;
            // The very centre has no direction, so a fixed one avoids a division by zero there.
            vec2 dir = glm::length(d) > 1e-4f ? d / glm::length(d) : vec2(1.0f, 0.0f);  // noise around the rim without a seam
            // Noise is read along a circle of directions, so it meets itself after a full turn.
            // The shift with t changes the rim from frame to frame.
            float wob = fbm(dir * 1.8f + vec2(10.0f + t * 3.0f, 10.0f), 3, 64, 501u);
            return glm::length(d) - r * (0.75f + 0.5f * wob);
        };
        // The bounds are exactly one cell with no margin. The rim can reach 1.25 r, which in late
        // frames is more than half a cell, and this keeps it out of the neighbouring frames.
        fill(img, boundsOf(c, fw * 0.5f, 0.0f), shape, [&](vec2 p) {
            float d = glm::length(p - c) / r;
            float n = fbm((p - c) / (fw * 0.12f) + vec2(static_cast<float>(f) * 3.1f), 4, 64, 502u);
            vec4 hot = mix(rgb(0xfff5b0), rgb(0xff8a1a), d * 0.8f + n * 0.3f);
            vec4 smoke = mix(rgb(0x5a5a5a), rgb(0x202020), n);
            // At the centre, smoke sets in after t = 0.25 and has taken over by 0.875; the rim
            // turns sooner because d adds to it.
            vec4 col = mix(hot, smoke, std::clamp((t - 0.25f) * 1.6f + d * 0.3f, 0.0f, 1.0f));
            // Fades with time to 15% in the last frame, and also thins towards the rim, where the
            // noise breaks it up.
            col.w = std::clamp(1.0f - t * 0.85f, 0.0f, 1.0f) * std::clamp(1.2f - d * 0.5f + n * 0.3f, 0.0f, 1.0f);
            return col;
        });
    }
    return img;
}

Image softBlob(int w, int h, vec4 inner, vec4 outer, float hardness, std::uint32_t seed, float noiseAmount) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.5f;
    paint(img, [&](vec2 p) {
        float d = glm::length(p - c) / r;
        // Without noise, 0.5 is only a placeholder, as the amount of 0 cancels it below.
        float n = noiseAmount > 0.0f ? fbm(p / (r * 0.3f), 4, 64, seed) : 0.5f;
        // Noise changes the opacity around its normal level: an amount of 0.6 gives factors from
        // 0.4 to 1.6, and 1 at n = 0.5. A hardness of 1.6 keeps the middle full out to d = 0.375.
        float a = std::clamp((1.0f - d) * hardness, 0.0f, 1.0f) * (1.0f - noiseAmount + noiseAmount * 2.0f * n);
        vec4 col = mix(inner, outer, d);
        // In the corners d is above 1 and the colour blend overshoots, but a is 0 there, so
        // nothing shows.
        col.w *= std::clamp(a, 0.0f, 1.0f);
        return col;
    });
    return img;
}

Image smoke(int w, int h) { return softBlob(w, h, rgb(0x9a9a9a, 0.9f), rgb(0x5a5a5a, 0.0f), 1.6f, 511u, 0.6f); }
// With no noise the seed is never read.
Image halo(int w, int h) { return softBlob(w, h, rgb(0xffffff, 1.0f), rgb(0xffe0a0, 0.0f), 1.0f, 0u, 0.0f); }

Image spark(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.5f;
    paint(img, [&](vec2 p) {
        vec2 d = glm::abs(p - c) / r;
        // Two crossed beams, each fading quickly across its width and slowly along its length. The
        // maximum keeps the crossing from becoming too bright.
        float star = std::max(std::exp(-d.x * 12.0f) * std::exp(-d.y * 2.0f), std::exp(-d.y * 12.0f) * std::exp(-d.x * 2.0f));
        float core = std::exp(-glm::dot(d, d) * 18.0f);
        vec4 col = mix(rgb(0xffd060), rgb(0xffffff), core);
        // The beams and the round core are added, so the sum has to be held to 1.
        col.w = std::clamp(star + core, 0.0f, 1.0f);
        return col;
    });
    return img;
}

Image muzzleFlash(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.48f;
    auto star = [&](vec2 p) {
        vec2 d = p - c;
        float ang = std::atan2(d.y, d.x);
        // The absolute cosine of three times the angle peaks six times in a turn, and the power
        // narrows the peaks. The edge lies at r at 0 degrees and at 0.45 r at 30 degrees.
        float spikes = 0.45f + 0.55f * std::pow(std::abs(std::cos(ang * 3.0f)), 6.0f);  // six flame tongues
        return glm::length(d) - r * spikes;
    };
    fill(img, boundsOf(c, r), star, [&](vec2 p) {
        float d = glm::length(p - c) / r;
        vec4 col = mix(rgb(0xffffe0), rgb(0xff9a20), d);
        // Solid out to 0.3 of the radius, then fading to 0.3 at the tips.
        col.w = std::clamp(1.3f - d, 0.0f, 1.0f);
        return col;
    });
    return img;
}

Image rainStreak(int w, int h) {
    Image img(w, h);
    paint(img, [&](vec2 p) {
        float x = std::abs(p.x / static_cast<float>(w) - 0.5f) * 2.0f;
        float y = p.y / static_cast<float>(h);
        vec4 col = rgb(0xcfe4ff);
        // Fades linearly to the sides and along a half sine to both ends, so the streak has no
        // hard edge; the peak is 0.8.
        col.w = std::clamp(1.0f - x, 0.0f, 1.0f) * std::sin(kPi * y) * 0.8f;
        return col;
    });
    return img;
}

Image magicRing(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.4f;
    paint(img, [&](vec2 p) {
        // Distance from the ring's line in units of 6% of the width, negative inside. It is
        // squared for the alpha, so both sides fade alike.
        float d = (glm::length(p - c) - r) / (static_cast<float>(w) * 0.06f);
        float ang = std::atan2(p.y - c.y, p.x - c.x);
        // 24 brighter spots around the ring, with the level moving between 0.4 and 1.
        float runes = 0.7f + 0.3f * std::cos(ang * 24.0f);
        vec4 col = mix(rgb(0x9ef0ff), rgb(0x2a7aff), std::abs(d));
        col.w = std::exp(-d * d * 2.0f) * runes;
        return col;
    });
    return img;
}

// HUD icons: white-on-transparent shapes with a dark outline, tinted by the UI.

Image icon(int w, int h, const std::function<float(vec2, vec2, float)>& shape) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float k = static_cast<float>(w) / 100.0f;
    Box2 all{vec2(0.0f), vec2(static_cast<float>(w), static_cast<float>(h))};
    // The outline is the same shape grown by 4 units, drawn first so that only its border stays
    // visible. At 128 pixels that is about 5 pixels, so shapes need that much room at the edges.
    fill(img, all, [&](vec2 p) { return shape(p, c, k) - 4.0f * k; }, rgb(0x101418, 0.85f));
    fill(img, all, [&](vec2 p) { return shape(p, c, k); }, rgb(0xffffff));
    return img;
}

// Like the other icon shapes, this takes a pixel, the picture's centre and the pixels per unit,
// and returns a distance that is negative inside. Negative y offsets point up.
float bulletShape(vec2 p, vec2 c, float k) {
    return std::min(sdBox(p, c + vec2(0, 12 * k), vec2(11 * k, 22 * k), 2 * k), sdSegment(p, c + vec2(0, -14 * k), c + vec2(0, -22 * k), 11 * k));
}
float grenadeShape(vec2 p, vec2 c, float k) {
    return std::min({sdCircle(p, c + vec2(0, 6 * k), 24 * k), sdBox(p, c + vec2(0, -22 * k), vec2(9 * k, 7 * k), 2 * k),
                     sdSegment(p, c + vec2(9 * k, -24 * k), c + vec2(22 * k, -12 * k), 3 * k)});
}
float rocketShape(vec2 p, vec2 c, float k) {
    // The fins start behind the body and spread below it, so only their outer parts stand out.
    std::vector<vec2> fins = scaled({{-18, 30}, {0, 10}, {18, 30}}, c, k);
    return std::min({sdBox(p, c + vec2(0, 4 * k), vec2(9 * k, 26 * k), 3 * k), sdSegment(p, c + vec2(0, -22 * k), c + vec2(0, -32 * k), 9 * k),
                     sdPolygon(p, fins)});
}
float missileShape(vec2 p, vec2 c, float k) {
    // The base of the nose, at -22, lies inside the body, whose top is at -24, so no gap opens
    // between them.
    std::vector<vec2> nose = scaled({{-7, -22}, {0, -40}, {7, -22}}, c, k);
    std::vector<vec2> fins = scaled({{-20, 36}, {-7, 18}, {7, 18}, {20, 36}}, c, k);
    return std::min({sdBox(p, c + vec2(0, 6 * k), vec2(7 * k, 30 * k), 2 * k), sdPolygon(p, nose), sdPolygon(p, fins)});
}
float cashShape(vec2 p, vec2 c, float k) {
    float note = sdBox(p, c, vec2(36 * k, 22 * k), 4 * k);
    float hole = sdCircle(p, c, 10 * k);
    // Cuts the round hole out of the note.
    return std::max(note, -hole);
}
float lifeShape(vec2 p, vec2 c, float k) {  // a heart: two circles and a point
    // The triangle's top edge lies within the two circles' height, so the three parts merge into
    // one outline.
    std::vector<vec2> tip = scaled({{-30, -2}, {30, -2}, {0, 34}}, c, k);
    return std::min({sdCircle(p, c + vec2(-15 * k, -10 * k), 17 * k), sdCircle(p, c + vec2(15 * k, -10 * k), 17 * k), sdPolygon(p, tip)});
}
float pauseShape(vec2 p, vec2 c, float k) {
    return std::min(sdBox(p, c + vec2(-14 * k, 0), vec2(8 * k, 30 * k), 2 * k), sdBox(p, c + vec2(14 * k, 0), vec2(8 * k, 30 * k), 2 * k));
}
float speakerShape(vec2 p, vec2 c, float k) {
    // Moved 6 units to the left to leave room for the sound waves or the cross.
    std::vector<vec2> cone = scaled({{-30, -10}, {-16, -10}, {4, -28}, {4, 28}, {-16, 10}, {-30, 10}}, c + vec2(-6 * k, 0), k);
    return sdPolygon(p, cone);
}
float soundOnShape(vec2 p, vec2 c, float k) {
    // A distance large enough to lose against the first arc in the minimum.
    float waves = 1e3f;
    for (int i = 0; i < 2; ++i) {
        float r = (14.0f + 12.0f * static_cast<float>(i)) * k;
        float arc = sdRing(p, c + vec2(2 * k, 0), r, 3.5f * k);
        // The rings have radii of 14 and 26 units; the outer one is kept to 19.5 units above and
        // below the centre.
        arc = std::max({arc, c.x + 6 * k - p.x, std::abs(p.y - c.y) - r * 0.75f});  // only the right-hand part of the ring
        waves = std::min(waves, arc);
    }
    return std::min(speakerShape(p, c, k), waves);
}
float soundOffShape(vec2 p, vec2 c, float k) {
    return std::min({speakerShape(p, c, k), sdSegment(p, c + vec2(12 * k, -14 * k), c + vec2(36 * k, 14 * k), 4 * k),
                     sdSegment(p, c + vec2(12 * k, 14 * k), c + vec2(36 * k, -14 * k), 4 * k)});
}
float cameraShape(vec2 p, vec2 c, float k) {
    vec2 lens = c + vec2(0, 4 * k);
    float outer = std::min(sdBox(p, c + vec2(0, 4 * k), vec2(34 * k, 22 * k), 5 * k), sdBox(p, c + vec2(-10 * k, -20 * k), vec2(12 * k, 6 * k), 2 * k));
    // A hole of radius 13 is cut into the body and a disc of radius 8 put back, which leaves a gap
    // 5 units wide around the lens.
    return std::min(std::max(outer, -sdCircle(p, lens, 13 * k)), sdCircle(p, lens, 8 * k));
}

// The texture table needs functions of width and height alone, so each shape is bound by a wrapper
// like this.
Image iconBullet(int w, int h) { return icon(w, h, bulletShape); }
Image iconGrenade(int w, int h) { return icon(w, h, grenadeShape); }
Image iconRocket(int w, int h) { return icon(w, h, rocketShape); }
Image iconMissile(int w, int h) { return icon(w, h, missileShape); }
Image iconCash(int w, int h) { return icon(w, h, cashShape); }
Image iconLife(int w, int h) { return icon(w, h, lifeShape); }
Image iconPause(int w, int h) { return icon(w, h, pauseShape); }
Image iconSoundOn(int w, int h) { return icon(w, h, soundOnShape); }
Image iconSoundOff(int w, int h) { return icon(w, h, soundOffShape); }
Image iconCamera(int w, int h) { return icon(w, h, cameraShape); }

Image fireButton(int w, int h, vec4 rim, vec4 face) {
    Image img(w, h);
    vec2 c = centreOf(w, h);
    float r = static_cast<float>(w) * 0.46f;
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdCircle(p, c, r); }, rim);
    // The smaller face leaves 14% of the radius as rim. Scaling the face colour by 0.55 also
    // scales its alpha, and the added 0.45 makes up for that: 0.85 becomes about 0.92, and 1 stays
    // 1.
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdCircle(p, c, r * 0.86f); },
         [&](vec2 p) { return mix(face, face * 0.55f + vec4(0, 0, 0, 0.45f), glm::length(p - c + vec2(0, r * 0.4f)) / (r * 1.6f)); });
    // Crosshair
    float k = static_cast<float>(w) / 100.0f;
    fill(img, boundsOf(c, r), [&](vec2 p) { return sdRing(p, c, 18 * k, 2.5f * k); }, rgb(0xffffff, 0.9f));
    // Four ticks from 10 to 28 units, each crossing the ring at 18.
    for (vec2 d : {vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1)})
        fill(img, boundsOf(c, r), [&](vec2 p) { return sdSegment(p, c + d * 10.0f * k, c + d * 28.0f * k, 2.5f * k); }, rgb(0xffffff, 0.9f));
    return img;
}
// Both states share one geometry and differ only in colour, so swapping the pictures does not
// shift the button.
Image buttonFireOff(int w, int h) { return fireButton(w, h, rgb(0x20262c, 0.9f), rgb(0xb02a1a, 0.85f)); }
Image buttonFireOn(int w, int h) { return fireButton(w, h, rgb(0xffe08a, 1.0f), rgb(0xff5a2a, 1.0f)); }

Image lifebarFrame(int w, int h) {
    Image img(w, h);
    vec2 c = centreOf(w, h), half(static_cast<float>(w) * 0.5f - 2.0f, static_cast<float>(h) * 0.5f - 2.0f);
    fill(img, {vec2(0.0f), vec2(static_cast<float>(w), static_cast<float>(h))}, [&](vec2 p) { return sdBox(p, c, half, half.y * 0.6f); },
         rgb(0x101418, 0.75f));
    // A stroke 4 pixels wide whose inner edge is 6 pixels from the picture's border, just where
    // the fill picture begins.
    fill(img, {vec2(0.0f), vec2(static_cast<float>(w), static_cast<float>(h))},
         [&](vec2 p) { return std::abs(sdBox(p, c, half - 2.0f, half.y * 0.55f)) - 2.0f; }, rgb(0xe8e8e8));
    return img;
}

Image lifebarFill(int w, int h) {
    // Red on the left to green on the right: a fill amount shows how healthy the truck is.
    Image img(w, h);
    // The inset is fixed in pixels and has to match the frame's stroke, so both pictures need the
    // same size.
    vec2 c = centreOf(w, h), half(static_cast<float>(w) * 0.5f - 6.0f, static_cast<float>(h) * 0.5f - 6.0f);
    fill(img, {vec2(0.0f), vec2(static_cast<float>(w), static_cast<float>(h))}, [&](vec2 p) { return sdBox(p, c, half, half.y * 0.5f); },
         [&](vec2 p) {
             float u = p.x / static_cast<float>(w);
             // Colour depends on the position in the whole picture, so cutting the bar shorter
             // hides the green end first instead of squeezing the gradient.
             vec4 col = u < 0.5f ? mix(rgb(0xe02a1a), rgb(0xf0c020), u * 2.0f) : mix(rgb(0xf0c020), rgb(0x3ad04a), (u - 0.5f) * 2.0f);
             // A soft band, up to 25% brighter, above the middle. It can push a component over 1,
             // which the 8-bit conversion clamps.
             float shine = 1.0f + 0.25f * std::exp(-std::pow((p.y - c.y + half.y * 0.4f) / (half.y * 0.3f), 2.0f));
             return vec4(glm::vec3(col) * shine, 1.0f);
         });
    return img;
}

// Splash: dusk sky, a road running to the horizon, a monster truck's silhouette and the title.

Image splash(int w, int h) {
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float horizon = fh * 0.58f;
    const float unit = fh / 100.0f;  // layout in hundredths of the height, so every shape keeps the picture
    paint(img, [&](vec2 p) {
        if (p.y < horizon) {
            float v = p.y / horizon;
            vec4 c = mix(rgb(0x1b1640), rgb(0xff8a3a), std::pow(v, 1.8f));
            // Both distances are divided by the height, so the sun stays round in each of the
            // three picture shapes.
            float dx = (p.x - fw * 0.5f) / fh, dy = (p.y - horizon) / fh;
            float sun = std::sqrt(dx * dx + dy * dy);
            // A disc of radius 0.16 with a short soft edge: full colour inside about 0.127.
            c = mix(c, rgb(0xffe2a0), std::clamp((0.16f - sun) * 30.0f, 0.0f, 1.0f));
            c = mix(c, rgb(0xffb060), std::exp(-sun * sun / 0.02f) * 0.5f);
            float n = fbm(vec2(p.x / fh * 3.0f, v * 4.0f), 4, 64, 601u);
            // Clouds weaken towards the horizon, which leaves the sun clear.
            c = mix(c, rgb(0x5a2a4a), std::clamp((n - 0.55f) * 3.0f, 0.0f, 1.0f) * (1.0f - v) * 0.7f);
            return vec4(glm::vec3(c), 1.0f);
        }
        // From here on v restarts at 0 on the horizon and reaches 1 at the bottom edge.
        float v = (p.y - horizon) / (fh - horizon);
        vec4 c = mix(rgb(0x3a2418), rgb(0x120c0a), v);
        // The road: a wedge from the horizon's vanishing point.
        float half = fw * 0.004f + v * fh * 0.75f;
        float dx = std::abs(p.x - fw * 0.5f);
        if (dx < half) {
            c = mix(rgb(0x3a3a44), rgb(0x1a1a20), v);
            // The added 0.04 keeps the horizon finite: z runs from 25 there to about 0.96 at the
            // bottom. Paint shows where z lies between 0 and 1, 2 and 3, and so on, so the band
            // from v = 0.29 to 0.46 is a dash and the ones above it get ever shorter.
            float z = 1.0f / (v + 0.04f);  // depth along the road, for dashes that shrink with distance
            if (dx < half * 0.025f && std::fmod(z, 2.0f) < 1.0f) c = rgb(0xf2c230);
            // Edge lines sit at 90% of the road's half width and narrow with it.
            if (std::abs(dx - half * 0.9f) < half * 0.02f) c = rgb(0xd8d8d8);
        }
        return vec4(glm::vec3(c), 1.0f);
    });
    // Distant hills
    Box2 hills{vec2(0.0f, horizon - 12 * unit), vec2(fw, horizon + 1.0f)};
    // Inside means below the ridge line, which stands 2 to 6 units above the horizon. Drawn over
    // the painted background, the hills hide the hard line where sky and ground meet.
    fill(img, hills, [&](vec2 p) { return (horizon - 4 * unit * (0.5f + fbm(vec2(p.x / fh * 4.0f, 0.5f), 3, 64, 602u))) - p.y; },
         rgb(0x2a1830));
    // The truck, seen from behind: big tyres, a body, a roof gun.
    vec2 t(fw * 0.5f, horizon + 22 * unit);
    // The truck has its own smaller unit, so it can be resized here without touching its parts.
    float s = unit * 0.72f;
    auto truck = [&](vec2 p) {
        float tyres = std::min(sdBox(p, t + vec2(-22 * s, 4 * s), vec2(8 * s, 12 * s), 3 * s), sdBox(p, t + vec2(22 * s, 4 * s), vec2(8 * s, 12 * s), 3 * s));
        float body = sdBox(p, t + vec2(0, -8 * s), vec2(24 * s, 8 * s), 2 * s);
        float cab = sdBox(p, t + vec2(0, -19 * s), vec2(15 * s, 6 * s), 2 * s);
        float gun = std::min(sdBox(p, t + vec2(0, -27 * s), vec2(5 * s, 3 * s), 1 * s), sdSegment(p, t + vec2(0, -28 * s), t + vec2(9 * s, -33 * s), 1.3f * s));
        return std::min({tyres, body, cab, gun});
    };
    // The box of 40 units each way must enclose the whole outline; the gun's tip reaches about 34
    // units up.
    fill(img, {t - 40 * s, t + 40 * s}, truck, rgb(0x0a0808));
    fill(img, {t - 40 * s, t + 40 * s}, [&](vec2 p) { return std::min(sdBox(p, t + vec2(-16 * s, -6 * s), vec2(3 * s, 1.5f * s)), sdBox(p, t + vec2(16 * s, -6 * s), vec2(3 * s, 1.5f * s))); },
         rgb(0xff2a1a));  // tail lights
    // Title
    const std::string title = "GUNROAD";
    // The width at a cell size of 1 tells how large a cell may be for the title to fill 80% of the
    // picture; the height sets the other limit, and the smaller wins.
    float cell = std::min(fw * 0.8f / blockTextWidth(title, 1.0f), 11.0f * unit);
    float tw = blockTextWidth(title, cell);
    vec2 at(fw * 0.5f - tw * 0.5f, 8 * unit);
    // The shadow goes first, moved down and right by about a third of a cell, so the title lies
    // over it.
    blockText(img, title, at + vec2(cell * 0.35f), cell, rgb(0x000000, 0.6f));
    blockText(img, title, at, cell, rgb(0xffd23a));
    const std::string tag = "MONSTER TRUCK ACTION";
    float tcell = cell * 0.22f;
    float tagW = blockTextWidth(tag, tcell);
    // Placed by the title's cell size, so the gap below the title grows and shrinks with it.
    blockText(img, tag, vec2(fw * 0.5f - tagW * 0.5f, at.y + cell * 8.2f), tcell, rgb(0xfff0d0));
    return img;
}

}  // namespace

const std::vector<TextureAsset>& textureAssets() {
    // The sizes carry conditions of the drawing code: roads twice as high as wide, skies twice as
    // wide as high, ground and the explosion sheet square. The last value is true for the surfaces
    // (roads, ground and skies) and false for sprites and icons.
    static const std::vector<TextureAsset> assets = {
        {"textures/road/road_level1", 256, 512, roadLevel1, true},
        {"textures/road/road_level2", 256, 512, roadLevel2, true},
        {"textures/road/road_level3", 256, 512, roadLevel3, true},
        {"textures/ground/grassground", 512, 512, grassGround, true},
        {"textures/ground/snowground", 512, 512, snowGround, true},
        {"textures/ground/dryground", 512, 512, dryGround, true},
        {"textures/sky/sky_level1", 1024, 512, skyLevel1, true},
        {"textures/sky/sky_level2", 1024, 512, skyLevel2, true},
        {"textures/sky/sky_level3", 1024, 512, skyLevel3, true},
        {"textures/sky/sky_level4", 1024, 512, skyLevel4, true},
        {"textures/pickups/pickup_cash", 256, 256, coin, false},
        {"textures/pickups/pickup_ammo", 256, 256, ammoCrate, false},
        {"textures/pickups/pickup_storm", 256, 256, lightning, false},
        {"textures/pickups/pickup_hollow", 256, 256, hollow, false},
        {"textures/pickups/pickup_jumbo", 256, 256, jumbo, false},
        {"textures/effects/explosion_sheet", 512, 512, explosionSheet, false},
        {"textures/effects/smoke", 128, 128, smoke, false},
        {"textures/effects/spark", 64, 64, spark, false},
        {"textures/effects/muzzle_flash", 128, 128, muzzleFlash, false},
        {"textures/effects/halo", 128, 128, halo, false},
        {"textures/effects/rain_streak", 32, 128, rainStreak, false},
        {"textures/effects/magic_ring", 256, 256, magicRing, false},
        {"textures/hud/icon_bullet", 128, 128, iconBullet, false},
        {"textures/hud/icon_grenade", 128, 128, iconGrenade, false},
        {"textures/hud/icon_rocket", 128, 128, iconRocket, false},
        {"textures/hud/icon_missile", 128, 128, iconMissile, false},
        {"textures/hud/icon_cash", 128, 128, iconCash, false},
        {"textures/hud/icon_life", 128, 128, iconLife, false},
        {"textures/hud/icon_pause", 128, 128, iconPause, false},
        {"textures/hud/icon_sound_on", 128, 128, iconSoundOn, false},
        {"textures/hud/icon_sound_off", 128, 128, iconSoundOff, false},
        {"textures/hud/icon_camera", 128, 128, iconCamera, false},
        {"textures/hud/button_fire", 256, 256, buttonFireOff, false},
        {"textures/hud/button_fire_glow", 256, 256, buttonFireOn, false},
        {"textures/hud/lifebar_frame", 512, 64, lifebarFrame, false},
        {"textures/hud/lifebar_fill", 512, 64, lifebarFill, false},
    };
    return assets;
}

const std::vector<TextureAsset>& splashAssets() {
    // One function draws all three, since its layout is measured from the height and centred
    // across the width.
    static const std::vector<TextureAsset> assets = {
        {"textures/splash/splash_3x2", 1440, 960, splash, false},    // 1.5 and narrower (4:3 crops its sides)
        {"textures/splash/splash_5x3", 1600, 960, splash, false},    // 1.6 to 1.7
        {"textures/splash/splash_16x9", 1920, 1080, splash, false},  // 16:9 and the rest
    };
    return assets;
}

}  // namespace gr::assetgen
