#pragma once
// Drawing for the texture generators: shapes as signed distances (negative
// inside, in pixels) filled with one pixel of anti-aliasing, tileable value
// noise, gradients and a blocky 5x7 title font.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "assetgen/Png.h"

namespace gr::assetgen {

using Sdf = std::function<float(glm::vec2)>;

struct Box2 {
    glm::vec2 min, max;
};

// Source-over of a straight-alpha colour with extra coverage in [0, 1].
void blendPixel(glm::vec4& dst, const glm::vec4& src, float coverage);
// Fills where sdf < 0 inside `bounds` (clipped to the image).
void fill(Image& img, const Box2& bounds, const Sdf& sdf, const glm::vec4& color);
// The same with a colour per pixel.
void fill(Image& img, const Box2& bounds, const Sdf& sdf, const std::function<glm::vec4(glm::vec2)>& color);
// Writes a colour to every pixel (pixel centres are at +0.5).
void paint(Image& img, const std::function<glm::vec4(glm::vec2)>& color);

// Distances
float sdCircle(glm::vec2 p, glm::vec2 c, float r);
float sdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f);
float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v);
float sdRing(glm::vec2 p, glm::vec2 c, float r, float halfWidth);
Box2 boundsOf(const std::vector<glm::vec2>& v, float pad = 2.0f);
Box2 boundsOf(glm::vec2 c, float r, float pad = 2.0f);

// Value noise in [0, 1], smooth, repeating every `period` lattice cells in x and y.
float valueNoise(glm::vec2 p, int period, std::uint32_t seed);
// Octaves of value noise in [0, 1]; repeats every `period` cells of the first octave.
float fbm(glm::vec2 p, int octaves, int period, std::uint32_t seed);

glm::vec4 mix(const glm::vec4& a, const glm::vec4& b, float t);
glm::vec4 rgb(unsigned hex, float alpha = 1.0f);  // 0xRRGGBB

// Text in the 5x7 block font (A-Z, 0-9, space, !, ., -): cells of `cell` pixels,
// its top-left at `origin`. Returns the width drawn.
float blockText(Image& img, const std::string& text, glm::vec2 origin, float cell, const glm::vec4& color, float roundness = 0.0f);
float blockTextWidth(const std::string& text, float cell);

}  // namespace gr::assetgen
