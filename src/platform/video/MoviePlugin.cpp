#include "platform/video/MoviePlugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace gr {

namespace {

struct Loaded {
    MovieSourceFactory factory = nullptr;
    std::string error;
    bool tried = false;
};

std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) out.push_back(exe.parent_path() / MoviePlugin::kFileName);
#ifdef GUNROAD_MOVIE_PLUGIN_PATH
    out.emplace_back(GUNROAD_MOVIE_PLUGIN_PATH);
#endif
    return out;
}

// Loaded once per process and kept: decoders made by it may live until the end.
Loaded& plugin() {
    static Loaded l;
    if (l.tried) return l;
    l.tried = true;
    std::string reasons;
    for (const std::filesystem::path& file : candidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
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
        l.factory = factory;
        return l;
    }
    l.error = reasons.empty() ? std::string("the movie plugin ") + MoviePlugin::kFileName + " was not found" : reasons;
    return l;
}

}  // namespace

std::unique_ptr<MovieSource> MoviePlugin::create(std::string& error) {
    Loaded& l = plugin();
    if (!l.factory) {
        error = l.error;
        return nullptr;
    }
    return std::unique_ptr<MovieSource>(l.factory());
}

}  // namespace gr
