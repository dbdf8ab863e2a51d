/*
 * Turns a list of clip paths into a map from short name to path, and plays a clip by name on an
 * idle source. The shared instance is set either by the search in Instance or by onFirstFrame,
 * whichever comes first, and both run Initialize. It is cleared again when that component is
 * destroyed, so the next Instance call searches anew.
 */
#include "sceneutil/MicroSoundSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

MicroSoundSystem* MicroSoundSystem::instance = nullptr;

MicroSoundSystem::MicroSoundSystem() = default;

MicroSoundSystem::~MicroSoundSystem() {
    if (instance == this) instance = nullptr;
}

void MicroSoundSystem::onDestroy() {
    if (instance == this) instance = nullptr;
}

MicroSoundSystem* MicroSoundSystem::Instance() {
    if (instance) return instance;
    if (Engine* e = Engine::currentOrNull()) {
        e->forEachObject([](GameObject& o) {
            if (!instance && o.activeInHierarchy()) instance = o.getComponent<MicroSoundSystem>();
        });
    }
    if (!instance) {
        Log::info("Could not locate an MicroSoundSystem object. You have to have exactly one MicroSoundSystem in the scene.");
        return nullptr;
    }
    instance->Initialize();
    return instance;
}

void MicroSoundSystem::onFirstFrame() {
    instance = this;
    Initialize();
}

void MicroSoundSystem::Initialize() {
    Log::info("INITIALIZATION");
    AddClips(AudioClips);
}

// "sounds/ui/snd_click.wav" gives "snd_click". A dot in first place is kept, so ".wav" stays
// ".wav" and does not become an empty name. The result is a view into the path passed in and must
// not outlive it.
std::string_view MicroSoundSystem::ClipName(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);  // "snd_click.wav" is "snd_click"
    return path;
}

void MicroSoundSystem::AddClips(const std::vector<std::string>& clips) {
    AudioSystem* audio = AudioSystem::current();
    for (const std::string& path : clips) {
        const std::string name(ClipName(path));
        Log::info("Adding " + name);
        // A clip that does not load is left out (the audio system has said why),
        // so Play reports false for it rather than playing silence.
        if (audio && !audio->clip(path)) continue;
        // try_emplace leaves an existing name as it is, so a second Initialize over the same list
        // does not replace entries.
        Clips.try_emplace(name, path);
    }
}

AudioSource* MicroSoundSystem::GetAudioSource() const {
    for (const ComponentRef<AudioSource>& s : AudioSources)
        if (AudioSource* a = s.get(); a && !a->isPlaying()) return a;
    return nullptr;
}

// Returns false both when no source is idle and when the name is unknown; nothing is queued for
// later.
bool MicroSoundSystem::Play(std::string_view clipName) {
    AudioSource* source = GetAudioSource();
    if (!source) return false;
    auto it = Clips.find(clipName);
    if (it == Clips.end()) return false;
    source->playOneShot(it->second);
    return true;
}

}  // namespace gr
