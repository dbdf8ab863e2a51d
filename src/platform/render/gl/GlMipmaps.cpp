/*
 * Builds the smaller levels of a texture on the CPU and sends them to the bound texture.
 * uploadMipLevels goes down to 1 x 1, making each level with halveLevel from the one before. Two
 * static buffers take turns as source and target, so calls must not overlap.
 */
#include "platform/render/gl/GlMipmaps.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <utility>


namespace gr {

// The target must not be the vector that holds the source, as it is resized and written while the
// source is read. At width 5 the result has two columns: the first averages columns 0 and 1, the
// second columns 2 to 4.
void halveLevel(const std::uint8_t* from, int w, int h, int bpp, std::vector<std::uint8_t>& to) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    to.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * static_cast<std::size_t>(bpp));
    for (int y = 0; y < nh; ++y) {
        // The source rows and columns this texel covers: two, or three at an odd edge.
        const int y0 = y * 2, y1 = (y == nh - 1) ? h : std::min(h, y0 + 2);
        for (int x = 0; x < nw; ++x) {
            const int x0 = x * 2, x1 = (x == nw - 1) ? w : std::min(w, x0 + 2);
            const int n = (y1 - y0) * (x1 - x0);
            for (int c = 0; c < bpp; ++c) {
                int sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += from[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) *
                                        static_cast<std::size_t>(bpp) + static_cast<std::size_t>(c)];
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3,
                // where plain division gives 2.
                to[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) *
                       static_cast<std::size_t>(bpp) + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
        }
    }
}

void uploadMipLevels(const std::uint8_t* level0, int w, int h, int bpp, unsigned internalFormat, unsigned format,
                     bool reorder) {
    // Kept between calls: textures are uploaded one at a time, on the render thread.
    static std::vector<std::uint8_t> a, b;
    const std::uint8_t* src = level0;
    if (w <= 0 || h <= 0 || !src) return;
    std::vector<std::uint8_t>* dst = &a;
    // Runs until both sides are 1, the shorter one staying at 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x
    // 1.
    for (int level = 1; w > 1 || h > 1; ++level) {
        halveLevel(src, w, h, bpp, *dst);
        if (reorder && level == 1) swapRedBlue(dst->data(), dst->size());
        // Halved after halveLevel, which needs the source's size, and before the upload, which
        // needs the new one.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, dst->data());
        src = dst->data();
        dst = dst == &a ? &b : &a;
    }
}

void swapRedBlue(std::uint8_t* texels, std::size_t bytes) {
    for (std::size_t i = 0; i + 3 < bytes; i += 4) std::swap(texels[i], texels[i + 2]);
}

}  // namespace gr
