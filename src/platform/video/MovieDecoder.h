#pragma once
// A movie file read through FFmpeg's libraries: the pictures one at a time as
// RGBA (bottom row first, the way textures keep them), the sound track all at
// once as 16-bit stereo. A file that cannot be opened or has no picture stream
// is refused with a reason; the decoder never throws.
//
//   MovieDecoder movie;
//   if (!movie.open(file, error)) ...;
//   while (movie.nextFrame(texture.pixels(), pts)) ...;

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace gr {

class MovieDecoder {
public:
    static constexpr int kMaxSide = 4096;                 // pictures larger than this are refused: no screen needs them
    static constexpr double kMaxSoundSeconds = 15 * 60;   // a longer sound track is cut: it is decoded whole into memory

    MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;
    ~MovieDecoder();

    bool open(const std::filesystem::path& file, std::string& error);
    void close();
    bool isOpen() const { return format_ != nullptr; }

    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return frameRate_; }
    double duration() const { return duration_; }  // seconds; 0 when the file does not say
    bool hasSound() const { return audioStream_ >= 0; }

    // Decodes the next picture into `rgba` (width * height * 4 bytes, resized
    // when needed, bottom row first) and its time in seconds. false at the end
    // of the file or on a broken stream (then `error()` says which).
    bool nextFrame(std::vector<std::uint8_t>& rgba, double& seconds);
    const std::string& error() const { return error_; }

    // The whole sound track, interleaved 16-bit stereo at `rate`. Empty (and
    // true) for a movie without sound; false with a reason when it cannot be decoded.
    bool decodeSound(int rate, std::vector<std::int16_t>& out, std::string& error);

    // Those samples as the bytes of a WAV file (what the audio system loads).
    static std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& stereo, int rate);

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
