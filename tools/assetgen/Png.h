#pragma once
// RGBA pictures and their PNG encoding through libpng, written without time
// stamps or other chunks that would change between runs.

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace gr::assetgen {

// Straight (not premultiplied) colour, components in [0, 1], row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;

    Image() = default;
    Image(int w, int h, glm::vec4 fill = glm::vec4(0.0f)) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    glm::vec4& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const glm::vec4& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// 8-bit RGBA, or RGB when every pixel is opaque.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace gr::assetgen
