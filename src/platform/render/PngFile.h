#pragma once
// PNG files through libpng's simplified API: 8-bit RGBA in, 8-bit RGBA out.

#include <cstdint>
#include <string>
#include <vector>

namespace gr {

class PngFile {
public:
    static constexpr int kMaxSide = 16384;  // larger pictures are refused: no texture of the game comes near it

    // Reads a PNG as RGBA rows from the top; false with a reason.
    static bool read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);
    // The same with the bottom row first, as textures keep their pixels.
    static bool readBottomUp(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);
    // Only the size, from the file's header (nothing is decoded); false with a reason when it is no usable PNG.
    static bool readSize(const std::string& path, int& width, int& height, std::string& error);
    // Reads PNG bytes held in memory.
    static bool readMemory(const void* data, std::size_t size, int& width, int& height, std::vector<std::uint8_t>& rgba,
                           std::string& error);
    // Writes RGBA rows; `bottomUp` when the first row in memory is the bottom of the picture (GL read-back).
    static bool write(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp, std::string& error);
};

}  // namespace gr
