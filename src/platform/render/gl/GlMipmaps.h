#pragma once
// The smaller levels of a mipmapped texture, box-filtered on the CPU and
// uploaded level by level. glGenerateMipmap would do the same on the GPU, but
// a software driver builds a blit pipeline for it the first time (over 100 ms
// for the menu's sky with llvmpipe); averaging four texels is cheap everywhere
// and gives the same picture on every driver.

#include <cstdint>
#include <vector>

namespace gr {

class Texture;

// Level `from` of width w and height h (bpp bytes a texel, rows tightly
// packed) halved once: a 2x2 box filter, an odd last row or column folded into
// the one before, so every source texel counts.
void halveLevel(const std::uint8_t* from, int w, int h, int bpp, std::vector<std::uint8_t>& to);

// Uploads levels 1.. of the bound GL_TEXTURE_2D from the texture's pixels
// (level 0 must already be there; rows unpacked with an alignment of 1, as the
// renderer sets it once).
void uploadMipLevels(const Texture& texture, unsigned internalFormat, unsigned format);

}  // namespace gr
