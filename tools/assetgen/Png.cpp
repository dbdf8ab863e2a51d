/*
 * Turns a float picture into PNG bytes in memory. encodePng decides whether alpha is needed, packs
 * the pixels into tight 8-bit rows and hands them to writePng, which drives libpng; libpng calls
 * back into writeToVector to append its output to the result. A libpng failure comes back as false
 * and becomes an exception only in encodePng.
 */
#include "assetgen/Png.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gr::assetgen {

namespace {

void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed because a null flush callback makes libpng use its stdio one, which would take the vector
// for a FILE.
void flushNothing(png_structp) {}

// NaN and both infinities become 0; 0.5 gives 127.5, which rounds up to 128.
std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); }

struct PngJob {
    const std::uint8_t* rows;
    int width, height;
    bool opaque;
};

// Kept apart from the C++ objects of encodePng: libpng reports errors by longjmp.
bool writePng(const PngJob& job, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // An error in the calls below returns here a second time. png and info are not reassigned
    // after this point, so both still hold their values.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, writeToVector, flushNothing);
    png_set_compression_level(png, 6);  // the zlib default: small files, quick to write
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), static_cast<png_uint_32>(job.height), 8,
                 job.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(job.width) * (job.opaque ? 3 : 4);
    for (int y = 0; y < job.height; ++y) png_write_row(png, job.rows + static_cast<std::size_t>(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& img) {
    // Tested after rounding, so an alpha of 0.999 (254.7, stored as 255) still counts as opaque.
    bool opaque = std::all_of(img.pixels.begin(), img.pixels.end(), [](const glm::vec4& p) { return to8(p.w) == 255; });
    int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(img.width) * img.height * channels);
    for (std::size_t i = 0, o = 0; i < img.pixels.size(); ++i) {
        const glm::vec4& p = img.pixels[i];
        rows[o++] = to8(p.x);
        rows[o++] = to8(p.y);
        rows[o++] = to8(p.z);
        if (!opaque) rows[o++] = to8(p.w);
    }

    std::vector<std::uint8_t> out;
    if (!writePng(PngJob{rows.data(), img.width, img.height, opaque}, out)) throw std::runtime_error("libpng: encoding failed");
    return out;
}

}  // namespace gr::assetgen
