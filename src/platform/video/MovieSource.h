#pragma once
// What the engine asks of a movie file: its pictures one at a time as RGBA
// (bottom row first, the way textures keep them) and its whole sound track as
// 16-bit stereo. The decoder behind it lives in a plugin (MoviePlugin.h), so
// the game does not load the movie libraries at every start, only when a movie plays.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gr {

class MovieSource {
public:
    virtual ~MovieSource() = default;

    // false with a reason when the file cannot be played.
    virtual bool open(const std::filesystem::path& file, std::string& error) = 0;
    virtual bool isOpen() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double frameRate() const = 0;
    virtual double duration() const = 0;  // seconds; 0 when the file does not say
    virtual bool hasSound() const = 0;

    // The next picture (width * height * 4 bytes, resized when needed) and its
    // time in seconds; false at the end or on a broken stream (then error() says which).
    virtual bool nextFrame(std::vector<std::uint8_t>& rgba, double& seconds) = 0;
    virtual const std::string& error() const = 0;

    // The whole sound track, interleaved 16-bit stereo at `rate`; empty (and
    // true) without sound; false with a reason when it cannot be decoded.
    virtual bool decodeSound(int rate, std::vector<std::int16_t>& out, std::string& error) = 0;
};

// The plugin's one entry point: a new decoder, owned by the caller.
using MovieSourceFactory = MovieSource* (*)();
inline constexpr const char* kMovieSourceFactory = "gunroad_new_movie_source";

}  // namespace gr
