#include "platform/audio/AudioDeviceOpener.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioSystem.h"

namespace gr {

AudioDeviceOpener::AudioDeviceOpener(const AudioDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    sdlAudio_ = true;
    const int frequency = def.frequency, samples = def.bufferSamples;
#ifdef __EMSCRIPTEN__
    // A browser page has one thread, and its audio context opens at once (it sounds after the first tap).
    opened_ = Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, samples) == 0;
    if (!opened_) error_ = Mix_GetError();
#else
    thread_ = std::thread([this, frequency, samples] {
        opened_ = Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, samples) == 0;
        if (!opened_) error_ = Mix_GetError();  // SDL's error text is per thread: read it here
    });
#endif
}

AudioDeviceOpener::~AudioDeviceOpener() {
    join();
    if (handedOver_ || !sdlAudio_) return;
    if (opened_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDeviceOpener::join() {
    if (thread_.joinable()) thread_.join();
}

bool AudioDeviceOpener::finish(std::string& error) {
    join();
    if (!sdlAudio_ || !opened_) {
        // SDL's audio part stays up until this object goes: shutting it down
        // waits for SDL's device-watching thread, which sleeps a tenth of a
        // second at a time, and nobody should wait for that at start-up.
        error = error_;
        return false;
    }
    handedOver_ = true;
    return true;
}

}  // namespace gr
