/*
 * Reads and writes PNG pictures through libpng's png_image calls. A read has two steps: a begin
 * call parses the header, then finish() checks the size, allocates the buffer and decodes into it.
 * Every failure returns false with a reason in error, and the reading helpers free the image
 * themselves, so their callers simply return. Width and height are set only on success.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace gr {

namespace {

// Has to run after the header is read and before the buffer is allocated: with both sides at
// 16384, RGBA pixels already take 1 GiB.
bool sizeSupported(png_image& image, std::string& error) {
    if (image.width == 0 || image.height == 0 || image.width > PngFile::kMaxSide || image.height > PngFile::kMaxSide) {
        error = "picture size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is not supported";
        png_image_free(&image);
        return false;
    }
    return true;
}

bool beginFile(png_image& image, const std::string& path, std::string& error) {
    // libpng expects a zeroed struct with its version filled in before the begin call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message[0] ? image.message : "cannot read the file";
        png_image_free(&image);
        return false;
    }
    return true;
}

bool finish(png_image& image, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error, bool bottomUp = false) {
    if (!sizeSupported(image, error)) return false;
    // The format has to be set before the size and stride macros, which work out the bytes per
    // pixel from it: 10x5 pixels in RGBA take 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A negative row stride fills the buffer from its last row up: the bottom row comes first.
    const png_int_32 stride = bottomUp ? -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)) : 0;
    if (!png_image_finish_read(&image, nullptr, rgba.data(), stride, nullptr)) {
        error = image.message;
        png_image_free(&image);
        // A failed decode may have filled part of the buffer, so no pixels are handed back.
        rgba.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool PngFile::read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error) {
    png_image image;
    if (!beginFile(image, path, error)) return false;
    return finish(image, width, height, rgba, error);
}

bool PngFile::readBottomUp(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error) {
    png_image image;
    if (!beginFile(image, path, error)) return false;
    return finish(image, width, height, rgba, error, true);
}

bool PngFile::readSize(const std::string& path, int& width, int& height, std::string& error) {
    png_image image;
    if (!beginFile(image, path, error)) return false;
    if (!sizeSupported(image, error)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // No decode follows here to finish the read, so the state from the begin call is released by
    // hand.
    png_image_free(&image);
    return true;
}

// Differs from read() only in the begin step; the bytes must stay valid until the call returns, as
// decoding still reads them.
bool PngFile::readMemory(const void* data, std::size_t size, int& width, int& height, std::vector<std::uint8_t>& rgba,
                         std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message[0] ? image.message : "not a PNG";
        png_image_free(&image);
        return false;
    }
    return finish(image, width, height, rgba, error);
}

// Expects width * height * 4 bytes at rgba, rows packed without padding: a picture 3 pixels wide
// has a stride of 12, or -12 when bottomUp.
bool PngFile::write(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride tells libpng the bottom row comes first in memory: the file comes out upright.
    const png_int_32 stride = static_cast<png_int_32>(width * 4) * (bottomUp ? -1 : 1);
    // The 0 asks for no conversion to 8 bits, as the samples already are.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, stride, nullptr)) {
        error = image.message[0] ? image.message : "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace gr
