// FullScreenMovie in a browser: the page's own video element plays the movie
// over the canvas (page/page-movie.js picks the copy the browser plays: the WebM
// the build writes beside the page, else the MP4 of the same name), and the
// component follows it: the log lines, the end, a tap or key that ends it.
#include <emscripten.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/video/FullScreenMovie.h"

namespace gr {

namespace {

// What the page says of its movie (Module.gunroadPage.movieState).
enum BrowserMovieState { kWaiting = 0, kPlaying = 1, kEnded = 2, kFailed = 3 };
constexpr int kTextCapacity = 256;  // the page's reason or file name, cut to this

EM_JS(void, js_movieStart, (const char* path, double volume), { Module.gunroadPage.movieStart(UTF8ToString(path), volume); });
EM_JS(int, js_movieState, (), { return Module.gunroadPage.movieState(); });
EM_JS(double, js_movieTime, (), { return Module.gunroadPage.movieTime(); });
EM_JS(void, js_movieText, (int which, char* out, int capacity), {
    stringToUTF8(which == 0 ? Module.gunroadPage.movieError() : Module.gunroadPage.movieSource(), out, capacity);
});
EM_JS(void, js_movieStop, (), { Module.gunroadPage.movieStop(); });

std::string pageText(int which) {
    char buffer[kTextCapacity] = {};
    js_movieText(which, buffer, kTextCapacity);
    return buffer;
}

}  // namespace

bool FullScreenMovie::startInBrowser() {
    // The page fetches it by this name, beside itself: never outside that folder.
    const std::string why = Resources::checkPath(path_);
    if (!why.empty()) {
        Log::error("VIDEO: [" + path_ + "] rejected: " + why + "; the movie is skipped");
        return false;
    }
    const AudioSystem* audio = AudioSystem::current();
    js_movieStart(path_.c_str(), audio ? audio->masterVolume() : 1.0);
    browserStarted_ = true;
    return true;
}

void FullScreenMovie::updateInBrowser() {
    if (ended_ || !browserStarted_) return;
    const int state = js_movieState();
    if (state == kPlaying) {
        if (framesShown_ == 0)
            Log::info("VIDEO: [" + path_ + "] playing in the browser (" + pageText(1) + ")" +
                      (mode_ == MovieControlMode::CancelOnInput ? ", a tap ends it" : ""));
        ++framesShown_;  // game frames while it plays
        position_ = js_movieTime();
    }
    if (inputEnds()) {
        cancelled_ = true;
        Log::info("VIDEO: [" + path_ + "] ended by the player at " + std::to_string(position_) + " s");
        stop();
    } else if (state == kEnded) {
        Log::info("VIDEO: [" + path_ + "] finished");
        stop();
    } else if (state == kFailed) {
        Log::error("VIDEO: [" + path_ + "] " + pageText(0) + "; the movie is skipped");
        stop();
    }
}

void FullScreenMovie::stopInBrowser() {
    if (!browserStarted_) return;
    browserStarted_ = false;
    js_movieStop();
}

}  // namespace gr
