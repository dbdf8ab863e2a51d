#pragma once
// Opening the sound device can take long: SDL asks each sound system in turn,
// and on a machine with none to find that is over 100 ms. The app starts it
// before the window opens, so the two waits overlap: SDL's audio part is set
// up here, on the calling thread (quick, and SDL's start-up counters are not
// thread-safe), and only the device itself is opened on a thread of its own.
// Nothing may call the mixer until finish() has returned.
//
//   AudioDeviceOpener opening(def);               // before the window
//   ...                                           // window, settings, engine
//   AudioSystem audio(engine, {.opening = &opening});  // takes the device over

#include <string>
#include <thread>

namespace gr {

struct AudioDef;

class AudioDeviceOpener {
public:
    explicit AudioDeviceOpener(const AudioDef& def);
    AudioDeviceOpener(const AudioDeviceOpener&) = delete;
    AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;
    // Waits for the thread; a device nobody took over is closed again, and
    // SDL's audio part shut down (which can take a tenth of a second).
    ~AudioDeviceOpener();

    // Waits for the thread. True when the device is open: from then on the
    // caller owns it (Mix_CloseAudio and SDL_QuitSubSystem(SDL_INIT_AUDIO) are
    // its to call). False with the reason in `error` otherwise; SDL's audio
    // part is then shut down only when this object goes.
    bool finish(std::string& error);

private:
    void join();

    std::thread thread_;
    bool sdlAudio_ = false;  // SDL's audio part is up (and ours to shut down until taken over)
    bool opened_ = false;    // written by the thread, read after join
    bool handedOver_ = false;
    std::string error_;
};

}  // namespace gr
