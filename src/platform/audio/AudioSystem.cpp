/*
 * Plays sounds on a fixed set of voices and keeps loaded clips under their lower-cased paths.
 * play() takes a free voice and returns an id; update() moves the clock and frees the voices whose
 * clips have run out. Timing rests on this clock and not on the device, so a silent machine sees
 * the same playing states. Voice i uses mixer channel i, and release() is the one place a voice is
 * freed. Focus changes arrive through an SDL event watch and are acted on in update().
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioDeviceOpener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace gr {

namespace {

AudioSystem* g_current = nullptr;

constexpr int kIndexBits = 16;  // VoiceId: low bits index + 1, high bits generation

// Index 2 with generation 5 gives 5 * 65536 + 3 = 327683. The + 1 keeps the low bits of a real id
// from being 0.
VoiceId makeId(int index, std::uint16_t generation) {
    return VoiceId{static_cast<std::uint32_t>(index + 1) | static_cast<std::uint32_t>(generation) << kIndexBits};
}

bool readFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, const AudioDef& def) : engine_(engine) {
    static std::uint64_t made = 0;
    // Sources compare this number, not the address, to see that a cached clip came from another
    // system; a new system could reuse the old address.
    serial_ = ++made;
    clips_.reserve(64);
    keyScratch_.reserve(kMaxPathLength);
    if (def.openDevice || def.opening) device_ = openDevice(def);
    g_current = this;
    engine_.addService(this);
}

AudioSystem::~AudioSystem() {
    engine_.removeService(this);
    for (int i = 0; i < kMaxVoices; ++i)
        if (voices_[static_cast<std::size_t>(i)].active) release(i);
    if (device_) {
        // Removed before the device is taken down, since SDL would otherwise go on calling with a
        // dangling pointer.
        SDL_DelEventWatch(&AudioSystem::focusWatch, this);
        Mix_HaltChannel(-1);
    }
    // Chunks are freed after the channels are halted and before the mixer closes.
    for (auto& [path, clip] : clips_)
        if (clip && clip->chunk) Mix_FreeChunk(clip->chunk);
    clips_.clear();
    if (device_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A system made later may already have taken the slot.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::current() { return g_current; }

bool AudioSystem::openDevice(const AudioDef& def) {
    if (!def.opening) ownOpening_ = std::make_unique<AudioDeviceOpener>(def);  // kept: see AudioDeviceOpener::finish
    std::string error;
    if (!(def.opening ? def.opening : ownOpening_.get())->finish(error)) {
        Log::info("AUDIO: no sound device (" + error + "); the game runs silent");
        return false;
    }
    Mix_AllocateChannels(kMaxVoices);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Log::info("AUDIO: sound device open: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
              std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
    SDL_AddEventWatch(&AudioSystem::focusWatch, this);
    return true;
}

// SDL may call this from another thread, so it just leaves a code for update(): 1 for focus lost,
// 2 for regained. A later event overwrites an earlier one. SDL ignores a watch's return value.
int AudioSystem::focusWatch(void* self, SDL_Event* e) {
    auto* audio = static_cast<AudioSystem*>(self);
    if (e->type == SDL_WINDOWEVENT) {
        Uint8 w = e->window.event;
        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED) audio->focusEvent_ = 1;
        else if (w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED) audio->focusEvent_ = 2;
    } else if (e->type == SDL_APP_WILLENTERBACKGROUND) {
        audio->focusEvent_ = 1;
    } else if (e->type == SDL_APP_DIDENTERFOREGROUND) {
        audio->focusEvent_ = 2;
    }
    return 1;
}

// Clips

const AudioClip* AudioSystem::clip(std::string_view path) {
    // The key is built in a kept buffer: looking up a loaded clip allocates nothing.
    keyScratch_.assign(path);
    for (char& c : keyScratch_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = clips_.find(keyScratch_);
    // A failed load is stored as null, so a missing file is searched for and reported once, not at
    // each play.
    if (it == clips_.end()) it = clips_.emplace(keyScratch_, load(path)).first;
    return it->second.get();
}

std::unique_ptr<AudioClip> AudioSystem::load(std::string_view path) {
    std::string tag = "AUDIO: [" + std::string(path) + "] ";
    Resources* res = engine_.resources();
    std::optional<std::filesystem::path> file;
    if (res && !path.empty()) file = res->find(path, {"", ".wav", ".ogg"});
    // A bundle whose sounds were turned into Ogg Vorbis (the browser's) still answers for "x.wav".
    if (!file && res && path.size() > 4 && toLower(path.substr(path.size() - 4)) == ".wav")
        file = res->find(path.substr(0, path.size() - 4), {".ogg"});
    if (!file) {
        Log::error(tag + "not found");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!readFile(*file, bytes)) {
        Log::error(tag + "failed to load: cannot read " + file->string());
        return nullptr;
    }
    return fromBytes(path, bytes);
}

const AudioClip* AudioSystem::clipFromWav(std::string_view path, const std::vector<std::uint8_t>& wav) {
    keyScratch_.assign(path);
    for (char& c : keyScratch_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = clips_.find(keyScratch_);
    // A null left by an earlier failed load is replaced, but a loaded clip stays, since voices and
    // sources may hold pointers to it.
    if (it == clips_.end() || !it->second) it = clips_.insert_or_assign(keyScratch_, fromBytes(path, wav)).first;
    return it->second.get();
}

std::unique_ptr<AudioClip> AudioSystem::fromBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    std::string tag = "AUDIO: [" + std::string(path) + "] ";
    auto clip = std::make_unique<AudioClip>();
    clip->path.assign(path);
    std::string error;
    if (!readClipLength(bytes, clip->length, error)) {
        Log::error(tag + "failed to load: " + error);
        return nullptr;
    }
    if (device_) {
        // The 1 makes the mixer close the SDL stream; the decoded chunk has its own memory, so
        // bytes may go afterwards.
        clip->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!clip->chunk) {
            Log::error(tag + "failed to load: " + Mix_GetError());
            return nullptr;
        }
    }
    return clip;
}

// Listener

void AudioSystem::pauseAll() {
    paused_ = true;
    applyPause();
}

void AudioSystem::resumeAll() {
    paused_ = false;
    applyPause();
}

void AudioSystem::setFocusPaused(bool paused) {
    // Kept apart from paused_, so regaining focus does not clear the flag set by pauseAll().
    focusPaused_ = paused;
    applyPause();
}

void AudioSystem::applyPause() {
    if (!device_) return;
    for (int i = 0; i < kMaxVoices; ++i) {
        if (!voices_[static_cast<std::size_t>(i)].active) continue;
        if (effectivelyPaused()) Mix_Pause(i);
        else Mix_Resume(i);
    }
}

void AudioSystem::setMasterVolume(float volume) {
    master_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kMaxVoices; ++i)
        if (voices_[static_cast<std::size_t>(i)].active) applyVolume(i);
}

// Voices

VoiceId AudioSystem::play(const AudioClip& clip, AudioSource* owner, float volumeScale, bool loop) {
    int index = -1;
    for (int i = 0; i < kMaxVoices; ++i)
        if (!voices_[static_cast<std::size_t>(i)].active) {
            index = i;
            break;
        }
    if (index < 0) {
        if (!busyLogged_) Log::error("AUDIO: [" + clip.path + "] not played: all " + std::to_string(kMaxVoices) + " voices are busy");
        // Logged once until a voice is released, or a burst of plays would flood the log.
        busyLogged_ = true;
        return {};
    }
    Voice& v = voices_[static_cast<std::size_t>(index)];
    // The voice keeps bare pointers: clips from clip() live in clips_ until the destructor, and an
    // owner must call stopOwner() before it goes.
    v.clip = &clip;
    v.owner = owner;
    v.startedAt = clock_;
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.active = true;
    if (device_ && clip.chunk) {
        // Set before starting, because the channel still has the volume of its last sound.
        applyVolume(index);
        Mix_PlayChannel(index, clip.chunk, loop ? -1 : 0);
        // A sound started during a pause waits at its beginning; the clock stands still too.
        if (effectivelyPaused()) Mix_Pause(index);
    }
    return makeId(index, v.generation);
}

// A freed and reused voice has a newer generation, so an old id finds nothing instead of someone
// else's sound. 327683 unpacks to index 2, generation 5.
const AudioSystem::Voice* AudioSystem::voiceOf(VoiceId id) const {
    if (!id) return nullptr;
    int index = static_cast<int>(id.value & ((1u << kIndexBits) - 1)) - 1;
    auto generation = static_cast<std::uint16_t>(id.value >> kIndexBits);
    if (index < 0 || index >= kMaxVoices) return nullptr;
    const Voice& v = voices_[static_cast<std::size_t>(index)];
    return v.active && v.generation == generation ? &v : nullptr;
}

void AudioSystem::stop(VoiceId id) {
    if (const Voice* v = voiceOf(id)) release(static_cast<int>(v - voices_.data()));
}

void AudioSystem::stopOwner(const AudioSource* owner) {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.active && v.owner == owner) release(i);
    }
}

// A 1.5 s clip started at clock 10 is finished from 11.5 on; a loop never is.
bool AudioSystem::finished(const Voice& v) const { return !v.loop && clock_ - v.startedAt >= v.clip->length; }

bool AudioSystem::isPlaying(VoiceId id) const {
    const Voice* v = voiceOf(id);
    return v && !finished(*v);
}

bool AudioSystem::isOwnerPlaying(const AudioSource* owner) const {
    for (const Voice& v : voices_)
        if (v.active && v.owner == owner && !finished(v)) return true;
    return false;
}

double AudioSystem::position(VoiceId id) const {
    const Voice* v = voiceOf(id);
    // Not wrapped for loops: a 2 s loop started 5 s ago gives 5.
    return v ? clock_ - v->startedAt : 0.0;
}

void AudioSystem::refreshVolume(const AudioSource* owner) {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.active && v.owner == owner) applyVolume(i);
    }
}

int AudioSystem::playingCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.active && !finished(v) ? 1 : 0;
    return n;
}

void AudioSystem::applyVolume(int index) {
    if (!device_) return;
    const Voice& v = voices_[static_cast<std::size_t>(index)];
    float sourceVolume = v.owner ? v.owner->volume() : 1.0f;
    // The clamp comes before the master volume: 0.8 * 2 is cut to 1, and a master of 0.5 then
    // gives 0.5, which is 64 of the mixer's 128.
    float gain = std::clamp(sourceVolume * v.volumeScale, 0.0f, 1.0f) * master_;
    Mix_Volume(index, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void AudioSystem::release(int index) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    if (device_) Mix_HaltChannel(index);
    v.active = false;
    v.clip = nullptr;
    v.owner = nullptr;
    // Makes ids handed out for the ended sound stale.
    ++v.generation;
    if (v.generation == 0) v.generation = 1;  // 0 would make a valid id look like none
    busyLogged_ = false;
}

void AudioSystem::update(Engine& engine) {
    // Handled before the clock moves, so a frame that begins with focus lost adds no time.
    // exchange() also clears the code, so it is acted on once.
    if (int f = focusEvent_.exchange(0)) setFocusPaused(f == 1);
    // Unscaled time, since game speed does not change how fast the device plays.
    if (!effectivelyPaused()) clock_ += engine.time().unscaledDeltaTime;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.active && finished(v)) release(i);
    }
}

}  // namespace gr
