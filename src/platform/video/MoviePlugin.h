#pragma once
// The movie decoder lives in a plugin, libgunroad_movie.so, loaded on first
// use: the FFmpeg libraries it links (and the hundred-odd libraries they
// bring) cost tens of milliseconds at every start when linked into the game,
// and only the intro movie needs them. The plugin is looked for next to the
// game's binary, then in the installed lib/gunroad beside its bin, then where
// the build put it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/MovieSource.h"

namespace gr {

class MoviePlugin {
public:
    static constexpr const char* kFileName = "libgunroad_movie.so";

    // A new decoder; nullptr with a reason when the plugin cannot be loaded.
    static std::unique_ptr<MovieSource> create(std::string& error);
    // The file the plugin was loaded from; "" before a movie asked for it, or when none loads.
    static std::filesystem::path loadedFile();
};

}  // namespace gr
