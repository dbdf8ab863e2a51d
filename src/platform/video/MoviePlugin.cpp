/*
 * Finds the movie plugin on disk, loads it and hands out the decoders its factory makes. The first
 * create() does the search and keeps the outcome, good or bad, in one static record that later
 * calls reuse, so a failed search is not repeated. loadedFile() reads the same record without
 * starting a search.
 */
#include "platform/video/MoviePlugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/AssetSearch.h"
#include "platform/core/Log.h"

namespace gr {

namespace {

struct Loaded {
    MovieSourceFactory factory = nullptr;
    std::filesystem::path file;
    std::string error;
    bool tried = false;
};

// Set by the install rules from the install layout.
#ifndef GUNROAD_INSTALL_PLUGIN_RELATIVE
#define GUNROAD_INSTALL_PLUGIN_RELATIVE "../lib/gunroad"
#endif

// In order of preference: plugin() takes the first file that loads. With the binary in
// /opt/game/bin, the default relative path gives /opt/game/lib/gunroad.
std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> out;
    if (std::filesystem::path dir = executableDir(); !dir.empty()) {
        out.push_back(dir / MoviePlugin::kFileName);
        out.push_back((dir / GUNROAD_INSTALL_PLUGIN_RELATIVE / MoviePlugin::kFileName).lexically_normal());
    }
#ifdef GUNROAD_MOVIE_PLUGIN_PATH
    out.emplace_back(GUNROAD_MOVIE_PLUGIN_PATH);
#endif
    return out;
}

// Loaded once per process and kept: decoders made by it may live until the end.
Loaded& state() {
    static Loaded l;
    return l;
}

Loaded& plugin() {
    Loaded& l = state();
    if (l.tried) return l;
    l.tried = true;
    std::string reasons;
    for (const std::filesystem::path& file : candidates()) {
        std::error_code ec;
        // Skipped without a reason, so the error lists only files that were there but would not
        // load.
        if (!std::filesystem::exists(file, ec)) continue;
        // RTLD_NOW makes a missing function fail here, where dlerror() can explain it, not in the
        // middle of a movie.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            reasons += std::string(reasons.empty() ? "" : "; ") + file.string() + ": " + (why ? why : "cannot be loaded");
            continue;
        }
        auto factory = reinterpret_cast<MovieSourceFactory>(dlsym(handle, kMovieSourceFactory));
        if (!factory) {
            reasons += std::string(reasons.empty() ? "" : "; ") + file.string() + ": no " + kMovieSourceFactory;
            dlclose(handle);
            continue;
        }
        // The handle stays open from here on: the factory and the decoders' code, destructors
        // included, live in the library.
        l.factory = factory;
        l.file = file;
        Log::info("VIDEO: movie plugin [" + file.string() + "] loaded");
        return l;
    }
    l.error = reasons.empty() ? std::string("the movie plugin ") + MoviePlugin::kFileName + " was not found" : reasons;
    return l;
}

}  // namespace

std::filesystem::path MoviePlugin::loadedFile() { return state().file; }

std::unique_ptr<MovieSource> MoviePlugin::create(std::string& error) {
    Loaded& l = plugin();
    if (!l.factory) {
        error = l.error;
        return nullptr;
    }
    return std::unique_ptr<MovieSource>(l.factory());
}

}  // namespace gr
