#pragma once
// A movie file read through FFmpeg's libraries: the pictures one at a time as
// RGBA (bottom row first, the way textures keep them), the sound track all at
// once as 16-bit stereo. A file that cannot be opened or has no picture stream
// is refused with a reason; the decoder never throws. Built into the movie
// plugin (libgunroad_movie.so) with the FFmpeg libraries; the game reaches it
// through MovieSource and MoviePlugin.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/MovieSource.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace gr {

class MovieDecoder final : public MovieSource {
public:
    static constexpr int kMaxSide = 4096;                 // pictures larger than this are refused: no screen needs them
    static constexpr double kMaxSoundSeconds = 15 * 60;   // a longer sound track is cut: it is decoded whole into memory

    MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;
    ~MovieDecoder() override;

    bool open(const std::filesystem::path& file, std::string& error) override;
    void close();
    bool isOpen() const override { return format_ != nullptr; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    double frameRate() const override { return frameRate_; }
    double duration() const override { return duration_; }
    bool hasSound() const override { return audioStream_ >= 0; }

    bool nextFrame(std::vector<std::uint8_t>& rgba, double& seconds) override;
    const std::string& error() const override { return error_; }
    bool decodeSound(int rate, std::vector<std::int16_t>& out, std::string& error) override;

private:
    bool receiveFrame(std::vector<std::uint8_t>& rgba, double& seconds, bool& got);

    std::filesystem::path file_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    int width_ = 0, height_ = 0;
    double frameRate_ = 0.0;
    double duration_ = 0.0;
    double timeBase_ = 0.0;
    double lastSeconds_ = 0.0;
    bool draining_ = false;
    bool ended_ = false;
    std::string error_;
};

}  // namespace gr
