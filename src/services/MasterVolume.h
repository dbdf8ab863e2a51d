#pragma once
// The listener's master volume as the ad handlers set it: muted while a
// full-screen ad is open, back to the player's choice after. It goes to the
// audio output attached by the app; the last value set is kept so it can be
// read back (and is applied to an output attached later).

namespace gr {

class IMasterVolumeOutput {
public:
    virtual ~IMasterVolumeOutput() = default;
    virtual void setMasterVolume(float volume) = 0;
};

class MasterVolume {
public:
    static void set(float volume);  // held to [0, 1]
    static float get() { return volume_; }
    static void attach(IMasterVolumeOutput* output);

private:
    static inline float volume_ = 1.0f;
    static inline IMasterVolumeOutput* output_ = nullptr;
};

}  // namespace gr
