#pragma once
// A sound source on a scene object: one clip, a volume, a loop flag. Scenes
// declare the game's sound objects with it:
//
//   { "name": "sounds", "children": [
//       { "name": "snd_btnclick", "components": [
//           { "type": "AudioSource", "fields": { "clip": "sounds/snd_btnclick", "volume": 0.8 } } ] } ] }
//
// and code plays them by finding the object:
//
//   engine.find("sounds/snd_btnclick")->getComponent<AudioSource>()->play();
//
// play() restarts the clip; playOneShot() overlaps further copies (a pool of
// one-shots). isPlaying() is true while the clip or any one-shot of this
// source still sounds, counted in the audio clock, so it ends after the clip's
// length with or without a sound device. Disabling the source or deactivating
// its object stops it. A source with "playOnCreate" starts its clip when it is
// created and again whenever its object is activated (pooled effects replay).
// Without an AudioSystem nothing sounds and isPlaying() stays false.

#include <string>
#include <string_view>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class AudioSource : public Component {
public:
    static void registerType(TypeRegistry& registry);

    const std::string& clip() const { return clip_; }
    // A new clip stops the old one; the clip is loaded at once (not at the first play).
    void setClip(std::string_view path);

    void play();
    void playOneShot(std::string_view clipPath, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;
    // Seconds the clip started by play() has sounded (0 when it is not playing).
    double time() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }  // takes effect at the next play()
    bool playOnCreate() const { return playOnCreate_; }
    void setPlayOnCreate(bool on) { playOnCreate_ = on; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::string clip_;          // resource path, "sounds/snd_collect_coin"
    float volume_ = 1.0f;       // 0..1, times the master volume
    bool loop_ = false;
    bool playOnCreate_ = false;
    VoiceId voice_;             // the voice of play(); one-shots are found by owner
    const AudioClip* loaded_ = nullptr;  // clip_ as loaded by the audio system numbered loadedBy_ (null: missing)
    std::uint64_t loadedBy_ = 0;

    const AudioClip* loadedClip(AudioSystem& audio);
};

}  // namespace gr
