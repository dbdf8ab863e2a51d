#pragma once
// The smaller levels of a mipmapped texture, box-filtered on the CPU and
// uploaded level by level. glGenerateMipmap would do the same on the GPU, but
// a software driver builds a blit pipeline for it the first time (over 100 ms
// for the menu's sky with llvmpipe); averaging four texels is cheap everywhere
// and gives the same picture on every driver.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gr {

// Level `from` of width w and height h (bpp bytes a texel, rows tightly
// packed) halved once: a 2x2 box filter, an odd last row or column folded into
// the one before, so every source texel counts.
void halveLevel(const std::uint8_t* from, int w, int h, int bpp, std::vector<std::uint8_t>& to);

// Uploads levels 1.. of the bound GL_TEXTURE_2D from level 0's pixels (w x h,
// bpp bytes a texel; level 0 must already be there; rows unpacked with an
// alignment of 1, as the renderer sets it once). With swapRedBlue the levels go
// up reordered from RGBA to BGRA (halving keeps channels apart, so the first
// smaller level is reordered once and the rest follow from it).
void uploadMipLevels(const std::uint8_t* level0, int w, int h, int bpp, unsigned internalFormat, unsigned format,
                     bool swapRedBlue);

// RGBA texels turned into BGRA in place (and back): the first and third byte
// of every four swap; a trailing partial texel is left alone.
void swapRedBlue(std::uint8_t* texels, std::size_t bytes);

}  // namespace gr
