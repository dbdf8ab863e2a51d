#pragma once
// A picture on the CPU, kept with its bottom row first (texture coordinate
// v = 0 is the bottom, as the shaders and the sprite frames expect). The
// renderer uploads it when its version changes.
//
// A picture from a file is decoded when its pixels are first read, and once
// the GPU has its copy the renderer lets the CPU copy go (releasePixels): a
// headless run never decodes what it never draws, and a window does not keep
// every picture twice. Reading the pixels later decodes the file again.
// Writing them (the non-const pixels(), setPixel) makes the picture the
// program's own: it is never let go after that.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/GpuResources.h"

namespace gr {

enum class TextureFormat : std::uint8_t { Rgba8, R8 };  // R8: one channel (the glyph atlas), drawn as white with that alpha
enum class TextureWrap : std::uint8_t { Repeat, Clamp };
// Mipmapped: bilinear within the nearest mipmap level — distant road stays calm, at half the cost of blending two levels.
enum class TextureFilter : std::uint8_t { Point, Bilinear, Mipmapped };

class Texture {
public:
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::Rgba8);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Makes a texture from RGBA rows given top row first (as files hold them).
    static std::shared_ptr<Texture> fromRgbaTopDown(std::string name, int width, int height, const std::uint8_t* rgba);
    // A picture of a PNG file whose size is known (from its header); decoded on first use.
    static std::shared_ptr<Texture> fromFile(std::string name, std::string file, int width, int height);
    static std::shared_ptr<Texture> solid(std::string name, const glm::vec4& color);
    // The picture of a missing texture: an 8 x 8 magenta and black checker, impossible to miss.
    static std::shared_ptr<Texture> missingChecker();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }

    // Pixels, bottom row first; call apply() after writing them.
    std::vector<std::uint8_t>& pixels() {
        ensurePixels();
        file_.clear();  // written from now on: no longer the file's picture
        return pixels_;
    }
    const std::vector<std::uint8_t>& pixels() const {
        ensurePixels();
        return pixels_;
    }
    // The file the picture comes from and may be read again from; empty for pictures made in code.
    const std::string& file() const { return file_; }
    bool pixelsResident() const { return !pixels_.empty(); }
    // Lets the CPU copy of a file's picture go (the GPU has its own); nothing for other pictures.
    void releasePixels() const;
    glm::vec4 pixel(int x, int y) const;  // (0, 0) is the bottom left
    void setPixel(int x, int y, const glm::vec4& c);
    void apply() {
        ++version_;
        fullDirty_ = true;
    }
    // Changed only rows [y0, y1): the renderer uploads just those (the glyph atlas grows row by row).
    void applyRows(int y0, int y1);
    // A picture made in code takes a new size, all pixels clear; the renderer makes its copy anew.
    void resize(int width, int height);

    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap w) { wrap_ = w; }
    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f) { filter_ = f; }

    // A stand-in for a file that could not be loaded.
    bool isFallback() const { return fallback_; }
    void markFallback() { fallback_ = true; }

    std::uint64_t version() const { return version_; }
    // What changed since the last upload: everything, or only rows [y0, y1).
    bool fullyDirty() const { return fullDirty_; }
    int dirtyY0() const { return dirtyY0_; }
    int dirtyY1() const { return dirtyY1_; }
    void markUploaded() const {
        fullDirty_ = false;
        dirtyY0_ = dirtyY1_ = 0;
    }
    GpuTextureSlot& gpu() const { return gpu_; }

private:
    std::string name_;
    int width_, height_;
    TextureFormat format_;
    void ensurePixels() const;

    mutable std::vector<std::uint8_t> pixels_;
    std::string file_;
    TextureWrap wrap_ = TextureWrap::Repeat;
    TextureFilter filter_ = TextureFilter::Mipmapped;
    bool fallback_ = false;
    std::uint64_t version_ = 1;
    mutable bool fullDirty_ = true;
    mutable int dirtyY0_ = 0, dirtyY1_ = 0;
    mutable GpuTextureSlot gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace gr
