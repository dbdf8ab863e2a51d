/*
 * Plays a movie over the whole screen on a game object made for it, which is destroyed when the
 * movie ends. Starting it opens the decoder, decodes the first picture ahead and starts the sound;
 * each update then moves due pictures into one texture, and the overlay pass draws that texture.
 * One decoded picture is kept waiting with its time stamp, and the clock decides when it is shown.
 * Under Emscripten, starting, updating and stopping go through the browser functions instead.
 */
#include "platform/video/FullScreenMovie.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Overlay.h"
#ifndef __EMSCRIPTEN__
#include "platform/video/MoviePlugin.h"
#include "platform/video/WavBytes.h"
#endif

namespace gr {

namespace {
[[maybe_unused]] constexpr int kSoundRate = 44100;  // the audio device's rate; clips are converted to it anyway
}

void FullScreenMovie::registerType(TypeRegistry& registry) { registry.add<FullScreenMovie>("FullScreenMovie"); }

ObjectRef FullScreenMovie::play(Engine& engine, std::string_view resourcePath, MovieControlMode mode) {
    GameObject* obj = engine.createObject("FullScreenMovie");
    auto& movie = obj->addComponent<FullScreenMovie>();
    if (!movie.start(resourcePath, mode)) {
        // A movie that failed to start leaves no object behind, and the caller gets an empty
        // reference.
        engine.destroy(obj);
        return {};
    }
    return ObjectRef(obj);
}

bool FullScreenMovie::start(std::string_view resourcePath, MovieControlMode mode) {
    path_.assign(resourcePath);
    mode_ = mode;
#ifdef __EMSCRIPTEN__
    return startInBrowser();
#else
    const std::string tag = "VIDEO: [" + path_ + "] ";
    Resources* res = gameObject().engine().resources();
    std::optional<std::filesystem::path> file = res ? res->find(resourcePath, {""}) : std::nullopt;
    if (!file) {
        Log::error(tag + "not found; the movie is skipped");
        return false;
    }
    std::string error;
    decoder_ = MoviePlugin::create(error);
    if (!decoder_) {
        Log::error(tag + "cannot play movies: " + error + "; the movie is skipped");
        return false;
    }
    if (!decoder_->open(*file, error)) {
        Log::error(tag + error + "; the movie is skipped");
        return false;
    }
    double pts = 0.0;
    // Decoding one picture now makes a file without usable video fail here, before anything covers
    // the screen. It waits in pending_ until its time comes.
    if (!decoder_->nextFrame(pending_, pts)) {
        Log::error(tag + "no picture could be decoded" + (decoder_->error().empty() ? "" : ": " + decoder_->error()) +
                   "; the movie is skipped");
        return false;
    }
    nextPts_ = pts;
    havePending_ = true;
    picture_ = std::make_shared<Texture>("movie:" + path_, decoder_->width(), decoder_->height());
    picture_->setFilter(TextureFilter::Bilinear);  // a new picture every frame: mipmaps would be wasted work
    picture_->setWrap(TextureWrap::Clamp);

    // The sound track is decoded whole (a title sequence is short) and played as one clip.
    if (AudioSystem* audio = AudioSystem::current(); audio && decoder_->hasSound()) {
        std::vector<std::int16_t> pcm;
        // A sound track that fails to decode is only logged; the pictures still play.
        if (!decoder_->decodeSound(kSoundRate, pcm, error)) {
            Log::error(tag + error + "; the movie plays without sound");
        } else if (!pcm.empty()) {
            if (const AudioClip* clip = audio->clipFromWav("movie:" + path_, wavBytes(pcm, kSoundRate)))
                voice_ = audio->play(*clip, nullptr, 1.0f, false);
        }
    }
    Log::info("VIDEO: [" + path_ + "] playing, " + std::to_string(decoder_->width()) + "x" +
              std::to_string(decoder_->height()) + (mode == MovieControlMode::CancelOnInput ? ", a tap ends it" : ""));
    return true;
#endif
}

// Only input that begins in this frame counts, so a finger or button still held from before the
// movie does not end it.
bool FullScreenMovie::inputEnds() const {
    if (mode_ != MovieControlMode::CancelOnInput) return false;
    const Input& in = Input::get();
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) return true;
    for (int b = 0; b < Input::kMouseButtons; ++b)
        if (in.mouseButtonDown(b)) return true;
    return in.anyKeyDown();
}

void FullScreenMovie::stop() {
    // Ending runs once, so a second call neither stops the sound nor destroys the object again.
    if (ended_) return;
    ended_ = true;
#ifdef __EMSCRIPTEN__
    stopInBrowser();
#endif
    if (AudioSystem* audio = AudioSystem::current()) audio->stop(voice_);
    // Cleared so that onDestroy does not pass the old voice to the audio system a second time.
    voice_ = {};
    gameObject().engine().destroy(&gameObject());
}

void FullScreenMovie::onUpdate() {
#ifdef __EMSCRIPTEN__
    updateInBrowser();
#else
    if (ended_ || !picture_) return;
    Engine& engine = gameObject().engine();
    if (inputEnds()) {
        cancelled_ = true;
        Log::info("VIDEO: [" + path_ + "] ended by the player at " + std::to_string(position_) + " s");
        stop();
        return;
    }
    const double now = engine.time().unscaledTime;
    // The clock starts at the first update, so time spent opening the file does not skip pictures.
    // It runs on unscaled time, which keeps the movie's pace when game time is slowed or paused.
    if (startedAt_ < 0.0) startedAt_ = now;
    const double clock = now - startedAt_;
    // Show the latest picture that is due; skip the ones a slow frame passed by.
    bool changed = false;
    // With pictures at 0, 0.04, 0.08 and 0.12 s and the clock at 0.09, the loop passes three and
    // leaves the last one waiting. The limit bounds the decoding done in one update; what is still
    // due follows in the next.
    for (int i = 0; i < kMaxCatchUpFrames && havePending_ && nextPts_ <= clock + 1e-6; ++i) {
        // Swapping avoids copying the pixels and hands the old buffer to the decoder for the next
        // picture.
        std::swap(picture_->pixels(), pending_);
        position_ = nextPts_;
        ++framesShown_;
        changed = true;
        double pts = 0.0;
        havePending_ = decoder_->nextFrame(pending_, pts);
        if (havePending_) nextPts_ = pts;
    }
    // Applied once after the loop, so skipped pictures cost no upload.
    if (changed) picture_->apply();
    // The last picture stays for its own duration: at 25 frames per second, one shown at 9.96 s
    // ends at 10 s. The floor of 1 avoids dividing by a zero frame rate.
    if (!havePending_ && clock >= position_ + 1.0 / std::max(decoder_->frameRate(), 1.0)) {
        // Decoding stops in the same way at the end of the file and on a failure; the error text
        // tells them apart.
        if (!decoder_->error().empty()) Log::error("VIDEO: [" + path_ + "] " + decoder_->error() + "; the movie ends here");
        Log::info("VIDEO: [" + path_ + "] finished");
        stop();
    }
#endif
}

void FullScreenMovie::onOverlay(Overlay& overlay) {
    if (!picture_ && !browserStarted_) return;
    overlay.setDepth(kDepth);
    const float sw = overlay.screenWidth(), sh = overlay.screenHeight();
    // The black fill goes down first, hiding the scene behind the bars and before the first
    // picture.
    overlay.drawTexture({0.0f, 0.0f, sw, sh}, nullptr, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    if (framesShown_ == 0 || !picture_) return;  // black until the first picture is due (a browser's is over the canvas)
    // Fitted inside the screen, keeping the movie's shape; black bars fill the rest.
    const float mw = static_cast<float>(decoder_->width()), mh = static_cast<float>(decoder_->height());
    // The smaller ratio makes both sides fit: 640 x 480 on 1920 x 1080 gives min(3, 2.25) = 2.25,
    // so 1440 x 1080 with bars 240 wide.
    const float scale = std::min(sw / mw, sh / mh);
    const float w = mw * scale, h = mh * scale;
    overlay.drawTexture({(sw - w) * 0.5f, (sh - h) * 0.5f, w, h}, picture_.get());
}

// Covers an object destroyed without stop(), whose sound would otherwise play on.
void FullScreenMovie::onDestroy() {
#ifdef __EMSCRIPTEN__
    stopInBrowser();
#endif
    if (AudioSystem* audio = AudioSystem::current()) audio->stop(voice_);
}

}  // namespace gr
