#include "frontend/VideoPlay.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/video/FullScreenMovie.h"

namespace gr {

void VideoPlay::registerType(TypeRegistry& registry) {
    registry.add<VideoPlay>("VideoPlay").routine("PlayMovie", &VideoPlay::PlayMovie);
}

void VideoPlay::onFirstFrame() { startRoutine(PlayMovie()); }

Routine VideoPlay::PlayMovie() {
    Engine& engine = gameObject().engine();
    ObjectRef movie = FullScreenMovie::play(engine, kMovie, MovieControlMode::CancelOnInput);
    // The platform call "returns" when the movie is over: its object is gone then.
    while (movie) co_await nextFrame();
    engine.loadScene(kNextScene);
}

}  // namespace gr
