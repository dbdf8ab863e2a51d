#pragma once
// A tiny scene-wide sound system: named clips played once on the first
// sound source of a small pool that is not playing. A clip is known by the
// last part of its resource path ("sounds/ui/snd_btnclick" is
// "snd_btnclick"); of two clips with one name, the first listed wins.
//
//   MicroSoundSystem::Instance()->Play("snd_btnclick");  // false when all sources are busy
//
// Scene fields: AudioSources (objects with an AudioSource), AudioClips (clip paths).

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class AudioSource;

class MicroSoundSystem : public Component {
public:
    MicroSoundSystem();
    ~MicroSoundSystem() override;

    // The sound system of the loaded scenes, found on first use, cached and
    // initialised; none (and a log line) when the scene has none.
    static MicroSoundSystem* Instance();

    void Initialize();
    void AddClips(const std::vector<std::string>& clips);
    AudioSource* GetAudioSource() const;
    bool Play(std::string_view clipName);

    // The name a clip is known by.
    static std::string_view ClipName(std::string_view clipPath);

    std::vector<ComponentRef<AudioSource>> AudioSources;
    std::vector<std::string> AudioClips;
    // Looked up by a name's view: playing a clip allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> Clips;  // clip name -> clip path

    void onFirstFrame() override;
    void onDestroy() override;

private:
    static MicroSoundSystem* instance;
};

}  // namespace gr
