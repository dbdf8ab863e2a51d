#pragma once
// Platform identity and the launch switches the game asks about: which
// platform this is (the ad and score paths want Android), whether the
// internet is reachable, whether this is a development host (every desktop
// build is one; a phone build never is), and the player's launch choices.

#include <string>

namespace gr {

class PlatformInfo {
public:
    enum class Kind { Desktop, Android };

    static Kind kind() { return kind_; }
    static bool isAndroid() { return kind_ == Kind::Android; }
    static const char* kindName() { return kind_ == Kind::Android ? "Android" : "Desktop"; }
    // The desktop is where scenes are built and tested; a phone build never is one.
    static bool isDevelopmentHost() { return kind_ == Kind::Desktop; }
    static bool internetReachable() { return !offline_; }

    // Development keys (reset progress, grant cash) work only when asked for or in a development build.
    static bool devKeys() { return devKeys_; }
    static bool bot() { return bot_; }            // demo mode: the game plays the run by itself
    static bool skipIntro() { return skipIntro_; }

    static void setKind(Kind k) { kind_ = k; }
    static void setOffline(bool offline) { offline_ = offline; }
    static void setDevKeys(bool on) { devKeys_ = on; }
    static void setBot(bool on) { bot_ = on; }
    static void setSkipIntro(bool on) { skipIntro_ = on; }

private:
    static inline Kind kind_ = Kind::Desktop;
    static inline bool offline_ = false;
#ifdef GUNROAD_DEV_BUILD
    static inline bool devKeys_ = true;
#else
    static inline bool devKeys_ = false;
#endif
    static inline bool bot_ = false;
    static inline bool skipIntro_ = false;
};

}  // namespace gr
