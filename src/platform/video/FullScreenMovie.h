#pragma once
// Plays a movie over the whole screen on black, with its sound, the way a
// phone plays a full-screen movie: the game asks for it and waits until it is
// over. The pictures keep to the movie's own clock (unscaled time, so the
// game's time scale does not touch it; frames are dropped, never slowed, on a
// slow machine). In the cancel-on-input mode a touch, a mouse press or a key
// ends it at once. A missing or undecodable file is logged and the movie is
// over before it started.
//
// In a browser the page's own video element plays it over the canvas (a copy
// the build writes beside the page: WebM, with the MP4 as the second choice),
// while this draws black beneath; taps and keys still reach the game, which
// ends it the same way (src/platform/web/WebFullScreenMovie.cpp).
//
//   ObjectRef movie = FullScreenMovie::play(engine, "kestrum.m4v", MovieControlMode::CancelOnInput);
//   while (movie) co_await nextFrame();

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/OverlayComponent.h"
#include "platform/video/MovieSource.h"

namespace gr {

class Engine;
class Texture;
class TypeRegistry;

enum class MovieControlMode { Full, CancelOnInput };

class FullScreenMovie : public OverlayComponent {
public:
    static constexpr int kDepth = -2000;           // in front of every overlay, fades included
    static constexpr int kMaxCatchUpFrames = 120;  // pictures skipped at most per game frame (a long stall)

    static void registerType(TypeRegistry& registry);

    // Starts the movie of a resource path on a new object "FullScreenMovie";
    // the reference turns empty when the movie has ended or been cancelled (the
    // object is destroyed then). An empty reference at once when it cannot play.
    static ObjectRef play(Engine& engine, std::string_view resourcePath, MovieControlMode mode);
    // How many movies there are (each lives only while it plays): the 3D behind one is hidden.
    static int live() { return live_; }

    FullScreenMovie() { ++live_; }
    ~FullScreenMovie() override { --live_; }

    bool start(std::string_view resourcePath, MovieControlMode mode);
    void stop();  // ends it now (the object goes at the end of the frame)

    bool cancelled() const { return cancelled_; }
    double position() const { return position_; }      // seconds of the movie shown
    int framesShown() const { return framesShown_; }
    const MovieSource* decoder() const { return decoder_.get(); }
    const Texture* picture() const { return picture_.get(); }

    void onUpdate() override;
    void onOverlay(Overlay& overlay) override;
    void onDestroy() override;

private:
    bool inputEnds() const;
    // The browser's way (defined in src/platform/web).
    bool startInBrowser();
    void updateInBrowser();
    void stopInBrowser();

    std::unique_ptr<MovieSource> decoder_;
    std::shared_ptr<Texture> picture_;
    std::string path_;
    MovieControlMode mode_ = MovieControlMode::Full;
    double startedAt_ = -1.0;     // unscaled clock at the first update
    double nextPts_ = 0.0;        // time of the decoded picture not yet shown
    double position_ = 0.0;
    std::vector<std::uint8_t> pending_;  // that picture
    bool havePending_ = false;
    bool ended_ = false;
    bool cancelled_ = false;
    int framesShown_ = 0;
    VoiceId voice_;
    bool browserStarted_ = false;  // the page's video element was asked to play
    static inline int live_ = 0;
};

}  // namespace gr
