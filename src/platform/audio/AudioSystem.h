#pragma once
// Sound: the clips, the voices that play them, the listener's pause and
// master volume. One SDL_mixer channel per voice. Whether a voice is playing
// is kept here, in the audio clock (unscaled seconds that stand still while
// sound is paused), never read back from the mixer: the headless game, a
// machine without a sound device and a real device all agree, so game logic
// that waits for a sound runs the same everywhere.
//
// The app owns one AudioSystem next to its Engine; it registers itself as a
// frame service of that engine and is reached through AudioSystem::current().
//
//   AudioSystem audio(engine, {.openDevice = !headless});
//   audio.setMasterVolume(0.0f);   // "sound off"
//   audio.pauseAll();              // the pause menu
//
// Losing the window focus or minimising pauses sound as well (setFocusPaused,
// followed automatically when a device is open); that pause is separate from
// pauseAll, so coming back does not resume what the game paused.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Systems.h"

union SDL_Event;

namespace gr {

class AudioSource;
class AudioDeviceOpener;

struct AudioDef {
    bool openDevice = true;  // false: headless, no device at all
    AudioDeviceOpener* opening = nullptr;  // a device already being opened (then frequency and buffer were its)
    int frequency = 44100;   // device rate; clips are converted to it once, when loaded
    int bufferSamples = 1024; // mixer buffer: about 23 ms of latency at 44.1 kHz
};

// A playing sound; 0 is none. Index and generation, so a stale id does nothing.
struct VoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

class AudioSystem final : public IFrameService {
public:
    static constexpr int kMaxVoices = 32;          // sounds at once; each voice owns one mixer channel
    static constexpr std::size_t kMaxPathLength = 256;  // longer clip paths still work, but their lookups allocate

    explicit AudioSystem(Engine& engine, const AudioDef& def = {});
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The audio system of the running engine; nullptr when none was made.
    static AudioSystem* current();

    bool hasDevice() const { return device_; }
    // Different for every audio system of the process (what a source's cached clip belongs to).
    std::uint64_t serial() const { return serial_; }

    // The clip of a resource path (".wav" or ".ogg" may be left out), loaded on
    // first use. nullptr, with the line "AUDIO: [path] not found" (or "failed to
    // load: ...") logged once, when there is no usable file.
    const AudioClip* clip(std::string_view path);
    // A clip made in memory (a movie's sound track, decoded) from the bytes of a
    // WAV file, kept under `path` like a loaded one; a clip already kept there is
    // returned as it is. nullptr, with an error line, when the bytes are unusable.
    const AudioClip* clipFromWav(std::string_view path, const std::vector<std::uint8_t>& wav);

    // The listener: pause and resume every sound; master volume in [0, 1].
    void pauseAll();
    void resumeAll();
    bool paused() const { return paused_; }
    void setFocusPaused(bool paused);
    bool focusPaused() const { return focusPaused_; }
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // Voices, for AudioSource. A voice started while sound is paused starts paused.
    // No free voice: nothing plays, one line is logged, and the id is none.
    VoiceId play(const AudioClip& clip, AudioSource* owner, float volumeScale, bool loop);
    void stop(VoiceId id);
    void stopOwner(const AudioSource* owner);
    bool isPlaying(VoiceId id) const;
    bool isOwnerPlaying(const AudioSource* owner) const;
    // Re-applies the owner's volume (and the master volume) to its voices.
    void refreshVolume(const AudioSource* owner);
    int playingCount() const;
    // Seconds a voice has played (0 for none).
    double position(VoiceId id) const;

    // Unscaled seconds of sound time: stands still while paused.
    double clock() const { return clock_; }

    // IFrameService: advances the audio clock and retires finished voices.
    void update(Engine& engine) override;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        AudioSource* owner = nullptr;
        double startedAt = 0.0;
        float volumeScale = 1.0f;
        std::uint16_t generation = 1;
        bool loop = false;
        bool active = false;
    };

    bool openDevice(const AudioDef& def);
    bool effectivelyPaused() const { return paused_ || focusPaused_; }
    void applyPause();
    void applyVolume(int index);
    bool finished(const Voice& v) const;
    void release(int index);
    const Voice* voiceOf(VoiceId id) const;
    std::unique_ptr<AudioClip> load(std::string_view path);
    std::unique_ptr<AudioClip> fromBytes(std::string_view path, const std::vector<std::uint8_t>& bytes);

    Engine& engine_;
    std::unique_ptr<AudioDeviceOpener> ownOpening_;  // when the device was not opened ahead
    std::uint64_t serial_;
    bool device_ = false;
    bool paused_ = false;
    bool focusPaused_ = false;
    bool busyLogged_ = false;  // "all voices busy" is said once until a voice frees
    float master_ = 1.0f;
    double clock_ = 0.0;
    std::array<Voice, kMaxVoices> voices_{};
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;  // lower-case path -> clip (null: missing)
    std::string keyScratch_;          // lookup key of clip(), kept so lookups do not allocate
    std::atomic<int> focusEvent_{0};  // set by the SDL event watch: 1 lost, 2 gained; applied in update
    static int focusWatch(void* self, SDL_Event* event);
};

}  // namespace gr
