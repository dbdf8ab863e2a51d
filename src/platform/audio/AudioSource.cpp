/*
 * Plays one clip and overlapping one-shots for a scene object through the current audio system.
 * The source owns no sound itself: it keeps the id of its main voice and a cached clip pointer,
 * while the system finds the one-shots by owner. With no audio system, calls that need one do
 * nothing or answer false or zero.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace gr {

void AudioSource::registerType(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("playOnCreate", &AudioSource::playOnCreate_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::setClip(std::string_view path) {
    if (path == clip_) return;
    stop();
    clip_.assign(path);
    // Serials start at 1, so 0 matches no system and forces a fresh lookup.
    loadedBy_ = 0;
    if (AudioSystem* audio = AudioSystem::current(); audio && !clip_.empty()) loadedClip(*audio);
}

const AudioClip* AudioSource::loadedClip(AudioSystem& audio) {
    if (loadedBy_ != audio.serial()) {  // first use, a new clip, or another audio system
        loaded_ = clip_.empty() ? nullptr : audio.clip(clip_);
        loadedBy_ = audio.serial();
    }
    return loaded_;
}

void AudioSource::play() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    // Stops just the main voice; one-shots of this source keep sounding.
    audio->stop(voice_);
    voice_ = {};
    if (const AudioClip* c = loadedClip(*audio)) voice_ = audio->play(*c, this, 1.0f, loop_);
}

void AudioSource::playOneShot(std::string_view clipPath, float volumeScale) {
    AudioSystem* audio = AudioSystem::current();
    if (!audio || clipPath.empty()) return;
    if (const AudioClip* c = audio->clip(clipPath)) audio->play(*c, this, std::max(0.0f, volumeScale), false);
}

void AudioSource::stop() {
    // Ends one-shots too. Each voice holds a pointer to this source, so onDestroy relies on this.
    if (AudioSystem* audio = AudioSystem::current()) audio->stopOwner(this);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::current();
    return audio && audio->isOwnerPlaying(this);
}

double AudioSource::time() const {
    AudioSystem* audio = AudioSystem::current();
    return audio && audio->isPlaying(voice_) ? audio->position(voice_) : 0.0;
}

void AudioSource::setVolume(float volume) {
    // NaN and infinity count as silence, since clamp would let NaN through.
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (AudioSystem* audio = AudioSystem::current()) audio->refreshVolume(this);
}

void AudioSource::onCreate() {
    // The registered field can be set directly, past setVolume, so the range is enforced again
    // here.
    volume_ = std::clamp(std::isfinite(volume_) ? volume_ : 0.0f, 0.0f, 1.0f);
    // Load with the scene, not at the first play in the middle of a run.
    loadedBy_ = 0;
    if (AudioSystem* audio = AudioSystem::current()) loadedClip(*audio);
}

void AudioSource::onEnable() {
    if (playOnCreate_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace gr
