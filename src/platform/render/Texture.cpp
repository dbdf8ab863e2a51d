/*
 * Holds a picture's pixels and tracks what the GPU copy still lacks. A file's picture starts with
 * a size and a file name but no pixels; ensurePixels decodes it on first access and releasePixels
 * can empty it again. Writing clears file_, after which the pixels in memory are the sole source
 * and stay. Changes reach the renderer through version_ and the dirty range, which apply() and
 * applyRows() update.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/PngFile.h"

namespace gr {

namespace {
// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel to clamp to and to read.
Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * static_cast<std::size_t>(bytesPerPixel()), 0);
}

Texture::~Texture() { GpuResources::release(gpu_); }

std::shared_ptr<Texture> Texture::fromRgbaTopDown(std::string name, int width, int height, const std::uint8_t* rgba) {
    auto t = std::make_shared<Texture>(std::move(name), width, height);
    const std::size_t row = static_cast<std::size_t>(t->width_) * 4;
    // Flips the rows: at height 4, stored row 0 comes from source row 3. The source must hold
    // height rows of width * 4 bytes without padding.
    for (int y = 0; y < t->height_; ++y)
        std::memcpy(t->pixels_.data() + row * static_cast<std::size_t>(y), rgba + row * static_cast<std::size_t>(t->height_ - 1 - y), row);
    return t;
}

// Built as 1 x 1 so that the constructor does not allocate the full picture; the real size is set
// afterwards. Empty pixels_ with a file name mean "not decoded yet" to ensurePixels.
std::shared_ptr<Texture> Texture::fromFile(std::string name, std::string file, int width, int height) {
    auto t = std::make_shared<Texture>(std::move(name), 1, 1);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->pixels_.clear();
    t->pixels_.shrink_to_fit();
    t->file_ = std::move(file);
    return t;
}

void Texture::ensurePixels() const {
    if (!pixels_.empty() || file_.empty()) return;
    int w = 0, h = 0;
    std::string error;
    // The decoded size must match too, since indexing and uploads go by width_ and height_.
    if (PngFile::readBottomUp(file_, w, h, pixels_, error) && w == width_ && h == height_) return;
    // The file changed or broke since its header was read: the fault shows as the checker, at the size the picture has.
    if (error.empty()) error = "its size changed to " + std::to_string(w) + "x" + std::to_string(h);
    Log::error("RENDER: [" + file_ + "] failed to load: " + error + "; using the magenta checker");
    // The checker fills pixels_, so a bad file is not tried again until releasePixels empties
    // them.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
            // Eight cells a side at any larger size: at width 256, x = 31 gives cell 0 and x = 32
            // gives cell 1.
            const bool magenta = ((x * 8 / width_) + (y * 8 / height_)) & 1;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
}

// A picture without a file could not be decoded again, so it keeps its pixels. The swap frees the
// memory, which clear() would hold on to as capacity.
void Texture::releasePixels() const {
    if (file_.empty()) return;
    std::vector<std::uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture> Texture::solid(std::string name, const glm::vec4& color) {
    auto t = std::make_shared<Texture>(std::move(name), 1, 1);
    t->setPixel(0, 0, color);
    t->setFilter(TextureFilter::Point);
    return t;
}

std::shared_ptr<Texture> Texture::missingChecker() {
    auto t = std::make_shared<Texture>("missing", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->setPixel(x, y, ((x + y) & 1) ? glm::vec4(1, 0, 1, 1) : glm::vec4(0, 0, 0, 1));
    t->setFilter(TextureFilter::Point);
    t->markFallback();
    return t;
}

glm::vec4 Texture::pixel(int x, int y) const {
    ensurePixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                          static_cast<std::size_t>(bytesPerPixel());
    if (format_ == TextureFormat::R8) return {1.0f, 1.0f, 1.0f, pixels_[i] / 255.0f};
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

// Does not raise the version: after a run of writes the caller calls apply() once, or the renderer
// keeps its old copy.
void Texture::setPixel(int x, int y, const glm::vec4& c) {
    ensurePixels();
    // Must follow ensurePixels, which needs the name to decode the picture being changed.
    file_.clear();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                          static_cast<std::size_t>(bytesPerPixel());
    if (format_ == TextureFormat::R8) {
        pixels_[i] = toByte(c.w);
        return;
    }
    pixels_[i] = toByte(c.x);
    pixels_[i + 1] = toByte(c.y);
    pixels_[i + 2] = toByte(c.z);
    pixels_[i + 3] = toByte(c.w);
}

void Texture::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    file_.clear();
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * static_cast<std::size_t>(bytesPerPixel()), 0);
    pixels_.shrink_to_fit();
    apply();
}

// Merges row ranges until the next upload; equal bounds mean none is pending. Rows [2, 5) and then
// [10, 12) become [2, 12), including the untouched rows between. A range that is empty after
// clamping leaves the version as it is.
void Texture::applyRows(int y0, int y1) {
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, y0, height_);
    if (y0 == y1) return;
    if (dirtyY0_ == dirtyY1_) {
        dirtyY0_ = y0;
        dirtyY1_ = y1;
    } else {
        dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyY1_ = std::max(dirtyY1_, y1);
    }
    ++version_;
}

}  // namespace gr
