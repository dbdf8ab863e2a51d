#pragma once
// Scripts of timed inputs, for replays, demo mode and end-to-end tests:
//   <seconds> <command> [args]     seconds of unscaled time since start; '#' starts a comment
// Commands: tap|press|release NAME; touch down|move|up ID X Y; mouse down|up|move X Y [left|right];
// tilt X; key down|up|press NAME; report FILE; screenshot FILE; quit;
// scene NAME (loads a scene at the end of the frame, as a menu button does);
// send OBJECT METHOD [ARG] (the object message a button's binding sends; ARG a number or a word);
// wait-for button|scene NAME SECONDS (holds the script until the button is on screen, uncovered
// and still, or the scene is the one loaded; every later line moves by the time waited, and
// a wait that runs out stops the game with a failure).
// The whole file is checked before the game starts: a bad line stops the program
// with an error naming the line. Whatever cannot be done when its time comes (a
// tap on a button that is not on screen, a message nobody takes) is logged as
// "SCRIPT: FILE:LINE: missed ..." and skipped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace gr {

class Engine;

struct ScriptCommand {
    enum class Kind { Tap, Press, Release, Touch, Mouse, Tilt, Key, Report, Screenshot, Quit, Scene, Send, WaitFor };
    double at = 0.0;
    int line = 0;
    Kind kind = Kind::Quit;
    std::string verb;  // down/up/move/press for touch, mouse, key; button/scene for wait-for
    std::string text;  // NAME or FILE; the object for send
    std::string method;  // send: the message
    std::string arg;     // send: its argument as written (empty: none)
    int id = 0;        // finger id, mouse button (0 left, 1 right) or key code
    float x = 0.0f, y = 0.0f;
    double timeout = 0.0;  // wait-for: seconds before it gives up
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;  // in file order; times need not rise
};

// Parses script text; false with "FILE:LINE: reason" in error.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error);

class ScriptRunner {
public:
    // How the runner reaches what is not the engine's: report and screenshot writers.
    struct Hooks {
        std::function<void(const std::string& file)> writeReport;
        std::function<bool(const std::string& file)> screenshot;  // false: not available (headless)
    };

    // The longest wait-for: an hour, longer is a typo.
    static constexpr double kMaxWaitSeconds = 3600.0;

    ScriptRunner(Script script, Hooks hooks);
    // Runs every command due at this unscaled time (call before the frame).
    void update(Engine& engine, double unscaledNow);
    bool finished() const { return next_ >= order_.size() && pendingReleases_.empty(); }
    // A wait-for ran out of time: the script stopped there and asked the game to quit.
    bool failed() const { return failed_; }
    // Seconds the script's waits have moved its later lines by.
    double delay() const { return delay_; }

private:
    void run(Engine& engine, const ScriptCommand& c);
    // True once the wait is over (met, and the delay taken up); false while it
    // waits or after it has run out.
    bool waitFor(Engine& engine, const ScriptCommand& c, double now);

    struct PendingRelease {
        int fingerId;
        float x, y;
        std::uint64_t afterFrame;
    };
    // A target held by "press" until its "release": the finger and where it went down.
    struct HeldPress {
        std::string name;
        int fingerId;
        float x, y;
    };

    Script script_;
    Hooks hooks_;
    std::vector<std::size_t> order_;  // commands sorted by time, stable
    std::size_t next_ = 0;
    std::vector<PendingRelease> pendingReleases_;
    std::vector<HeldPress> held_;
    int nextFinger_ = 100;           // script fingers stay clear of real ones
    int nextPressFinger_ = 1000000;  // and press fingers clear of tap fingers
    double delay_ = 0.0;
    bool failed_ = false;
    // A waited-for button counts as still once it is where it was in the frame before.
    std::optional<glm::vec2> lastSeen_;
    std::uint64_t lastSeenFrame_ = 0;  // frame number + 1 of that look; 0: none yet
};

}  // namespace gr
