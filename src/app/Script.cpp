/*
 * Reads a script of timed commands and plays it into the running engine. parseScript checks the
 * text line by line into a Script, and ScriptRunner puts the commands in order of time. Each
 * update then lifts the fingers of earlier taps and runs the commands that are due, in that order.
 * A wait-for holds back everything behind it and, once met, shifts the later commands by the time
 * it took; one that runs out stops the script and asks the engine to quit. Other commands that
 * miss their target only log an error, and the script goes on.
 */
#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptTargets.h"

namespace gr {

namespace {

// from_chars also accepts "inf" and "nan". They are refused here because a NaN would slip through
// range tests such as c.at < 0, every comparison with it being false.
bool toNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A whole number is sent as an int, another number as a float, anything else as a word.
Value argumentValue(const std::string& s) {
    // A send without ARG comes here with an empty string and passes a default Value.
    if (s.empty()) return {};
    int i = 0;
    // The int is tried first, since every whole number would also parse as a double. "3" goes out
    // as an int, "3.0" as a float and "abc" as a string; "99999999999" does not fit an int and
    // becomes a float.
    if (toInt(s, i)) return i;
    double d = 0.0;
    if (toNumber(s, d)) return static_cast<float>(d);
    return s;
}

}  // namespace

// Commands are stored in file order; the runner sorts them. On failure, out keeps the commands
// read before the bad line.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
    out.file = file;
    out.commands.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # starts a comment wherever it stands, even inside a word. Without one, find gives
        // npos and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = file + ":" + std::to_string(lineNo) + ": " + why + " in \"" + raw + "\"";
            return false;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (!toNumber(w[0], c.at) || c.at < 0) return fail("expected a time in seconds first");
        if (w.size() < 2) return fail("missing command");
        const std::string& cmd = w[1];
        // Counts the words after the command; the size test above keeps this unsigned subtraction
        // from wrapping. In "0.5 touch down 3 640 360" argc is 4 and the arguments are w[2] to
        // w[5]. The branches below test argc before they read those words.
        auto argc = w.size() - 2;
        if (cmd == "tap" || cmd == "press" || cmd == "release") {
            if (argc != 1) return fail(cmd + " takes one NAME");
            c.kind = cmd == "tap" ? ScriptCommand::Kind::Tap : cmd == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            c.text = w[2];
        } else if (cmd == "touch") {
            double x, y;
            if (argc != 4 || (w[2] != "down" && w[2] != "move" && w[2] != "up")) return fail("touch takes down|move|up ID X Y");
            if (!toInt(w[3], c.id) || c.id < 0) return fail("touch ID must be a whole number");
            if (!toNumber(w[4], x) || !toNumber(w[5], y)) return fail("touch X and Y must be numbers");
            c.kind = ScriptCommand::Kind::Touch;
            c.verb = w[2];
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (cmd == "mouse") {
            double x, y;
            if ((argc != 3 && argc != 4) || (w[2] != "down" && w[2] != "up" && w[2] != "move"))
                return fail("mouse takes down|up|move X Y [left|right]");
            if (!toNumber(w[3], x) || !toNumber(w[4], y)) return fail("mouse X and Y must be numbers");
            if (argc == 4 && w[5] != "left" && w[5] != "right") return fail("mouse button must be left or right");
            c.kind = ScriptCommand::Kind::Mouse;
            c.verb = w[2];
            // Button 1 is the right one and 0 the left, which is also taken when no button is
            // named.
            c.id = argc == 4 && w[5] == "right" ? 1 : 0;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (cmd == "tilt") {
            double x;
            if (argc != 1 || !toNumber(w[2], x)) return fail("tilt takes one number X");
            // Keeps 1 - x * x from going negative when run() works out the other axis.
            if (x < -1.0 || x > 1.0) return fail("tilt X must be between -1 and 1");
            c.kind = ScriptCommand::Kind::Tilt;
            c.x = static_cast<float>(x);
        } else if (cmd == "key") {
            if (argc != 2 || (w[2] != "down" && w[2] != "up" && w[2] != "press")) return fail("key takes down|up|press NAME");
            c.kind = ScriptCommand::Kind::Key;
            c.verb = w[2];
            c.text = w[3];
            c.id = Input::keyFromName(w[3]);
            // keyFromName's 0 is taken as "no such key", so a misspelt name is reported before the
            // script starts.
            if (c.id == 0) return fail("unknown key name '" + w[3] + "'");
        } else if (cmd == "report" || cmd == "screenshot") {
            if (argc != 1) return fail(cmd + " takes one FILE");
            c.kind = cmd == "report" ? ScriptCommand::Kind::Report : ScriptCommand::Kind::Screenshot;
            c.text = w[2];
        } else if (cmd == "scene") {
            if (argc != 1) return fail("scene takes one NAME");
            c.kind = ScriptCommand::Kind::Scene;
            c.text = w[2];
        } else if (cmd == "send") {
            if (argc != 2 && argc != 3) return fail("send takes OBJECT METHOD [ARG]");
            c.kind = ScriptCommand::Kind::Send;
            c.text = w[2];
            c.method = w[3];
            if (argc == 3) c.arg = w[4];
        } else if (cmd == "wait-for") {
            if (argc != 3 || (w[2] != "button" && w[2] != "scene")) return fail("wait-for takes button|scene NAME SECONDS");
            // The wait must have an end: 0 and anything above kMaxWaitSeconds are refused.
            if (!toNumber(w[4], c.timeout) || c.timeout <= 0.0 || c.timeout > ScriptRunner::kMaxWaitSeconds)
                return fail("wait-for SECONDS must be a number above 0 and at most " +
                            std::to_string(static_cast<int>(ScriptRunner::kMaxWaitSeconds)));
            c.kind = ScriptCommand::Kind::WaitFor;
            c.verb = w[2];
            c.text = w[3];
        } else if (cmd == "quit") {
            if (argc != 0) return fail("quit takes nothing");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

// Sorts indices and leaves the commands where they are. The sort is stable, so commands with the
// same time run in file order: times 2, 1, 1 give the order 1, 2, 0.
ScriptRunner::ScriptRunner(Script script, Hooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {
    order_.resize(script_.commands.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return script_.commands[a].at < script_.commands[b].at; });
}

void ScriptRunner::update(Engine& engine, double now) {
    // Releases of taps: the press was seen in one frame, the release comes in the next.
    for (std::size_t i = 0; i < pendingReleases_.size();) {
        const PendingRelease& r = pendingReleases_[i];
        // A tap fed at frame 10 has afterFrame 11 and is lifted in the first update from that
        // frame on. This loop comes before the failed_ test, so a finger is lifted even after the
        // script has stopped. Erasing moves the next entry to index i, which is why i advances
        // only in the other branch.
        if (engine.time().frameCount >= r.afterFrame) {
            Input::get().feedTouch(r.fingerId, {r.x, r.y}, false, true);
            pendingReleases_.erase(pendingReleases_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (failed_) return;  // stopped at a wait that ran out: nothing after it may run
    while (next_ < order_.size()) {
        const ScriptCommand& c = script_.commands[order_[next_]];
        // delay_ is the sum of the waits so far: if a wait-for due at 2 is met at 3.5, a command
        // written for 5 runs at 6.5. The 1e-9 lets a command run on time when rounding leaves now
        // a hair short.
        if (c.at + delay_ > now + 1e-9) break;
        if (c.kind == ScriptCommand::Kind::WaitFor) {
            // next_ stays on the wait, so the next update tries it again and nothing behind it can
            // overtake.
            if (!waitFor(engine, c, now)) break;
        } else {
            run(engine, c);
        }
        ++next_;
    }
}

// True once the wait is met. False means either still waiting or run out; failed_ tells the two
// apart.
bool ScriptRunner::waitFor(Engine& engine, const ScriptCommand& c, double now) {
    const double due = c.at + delay_;
    bool met = false;
    if (c.verb == "scene") {
        const std::string& scene = engine.sceneName();  // "GamePlay" is "Gameplay"
        // Compares without regard to case. The sizes are compared first because std::equal reads
        // as many characters from c.text as the scene name has, and the casts are there because
        // tolower is undefined for negative char values.
        met = scene.size() == c.text.size() && std::equal(scene.begin(), scene.end(), c.text.begin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
    } else {
        // On screen, uncovered, and where it was a frame ago: a popup that is
        // still sliding in would move away from under the tap.
        const std::optional<glm::vec2> pos = ScriptTargets::find(c.text);
        const std::uint64_t frame = engine.time().frameCount + 1;  // lastSeenFrame_ 0: not looked yet
        // The target must be found at exactly the same position in two successive frames. Seen at
        // frame 10 it stores 11; at frame 11, frame is 12 and 11 + 1 matches. A button wait
        // therefore needs at least two updates, even for a button that was there all along.
        met = pos && lastSeen_ && lastSeenFrame_ + 1 == frame && *lastSeen_ == *pos;
        lastSeen_ = pos;
        lastSeenFrame_ = frame;
    }
    // The timeout counts from the time the wait was due, and a target found in the very update
    // where time runs out still counts as met.
    const bool ranOut = !met && now - due + 1e-9 >= c.timeout;
    if (!met && !ranOut) return false;  // still waiting: nothing to say yet
    const std::string where = "SCRIPT: " + script_.file + ":" + std::to_string(c.line) + ": wait-for " + c.verb + " " + c.text;
    char waited[32];
    std::snprintf(waited, sizeof waited, "%.2f", std::max(0.0, now - due));
    if (met) {
        delay_ += std::max(0.0, now - due);
        // Forget the position, or the next button wait could be compared with this one's target.
        lastSeen_.reset();
        lastSeenFrame_ = 0;
        Log::info(where + ": there after " + waited + " s");
        return true;
    }
    Log::error(where + ": failed: not " + (c.verb == "scene" ? "loaded" : "on screen") + " after " + waited +
               " s; the script stops here");
    failed_ = true;
    engine.requestQuit();
    return false;
}

void ScriptRunner::run(Engine& engine, const ScriptCommand& c) {
    Input& in = Input::get();
    const std::string where = "SCRIPT: " + script_.file + ":" + std::to_string(c.line) + ": ";
    switch (c.kind) {
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::Press:
        case ScriptCommand::Kind::Release: {
            auto pos = ScriptTargets::find(c.text);
            // Presses are matched by name, so a name can be held by one finger at a time.
            auto held = std::find_if(held_.begin(), held_.end(), [&](const HeldPress& h) { return h.name == c.text; });
            if (c.kind == ScriptCommand::Kind::Release && held != held_.end()) {
                // A pressed target that has gone from the screen meanwhile is
                // still released, where it was pressed: the finger never stays down.
                glm::vec2 at = pos ? *pos : glm::vec2(held->x, held->y);
                in.feedTouch(held->fingerId, at, false, true);
                held_.erase(held);
                Log::info(where + "release " + c.text);
                return;
            }
            if (c.kind == ScriptCommand::Kind::Release) {
                Log::error(where + "missed: release " + c.text + ": it was not pressed");
                return;
            }
            if (!pos) {
                Log::error(where + "missed: " + (c.kind == ScriptCommand::Kind::Tap ? "tap " : "press ") + c.text +
                           ": no button or touchable object of that name on screen");
                return;
            }
            if (c.kind == ScriptCommand::Kind::Tap) {
                // Every tap takes a new finger number, so a tap that starts before an earlier one
                // is lifted stays a separate touch.
                int finger = nextFinger_++;
                in.feedTouch(finger, *pos, true, false);
                pendingReleases_.push_back({finger, pos->x, pos->y, engine.time().frameCount + 1});
                Log::info(where + "tap " + c.text);
            } else if (held != held_.end()) {
                Log::error(where + "missed: press " + c.text + ": it is already pressed");
            } else {
                // One finger per pressed name, until its release.
                int finger = nextPressFinger_++;
                held_.push_back({c.text, finger, pos->x, pos->y});
                in.feedTouch(finger, *pos, true, false);
                Log::info(where + "press " + c.text);
            }
            return;
        }
        case ScriptCommand::Kind::Touch:
            in.feedTouch(c.id, {c.x, c.y}, c.verb == "down", c.verb == "up");
            return;
        case ScriptCommand::Kind::Mouse:
            if (c.verb == "move")
                in.feedMouseMove({c.x, c.y});
            else
                in.feedMouseButton(c.id, c.verb == "down", {c.x, c.y});
            return;
        case ScriptCommand::Kind::Tilt: {
            float x = c.x;
            // Fills in y so that the vector has length 1: a tilt of 0.6 gives y = -0.8, and a tilt
            // of 0 gives -1, straight down.
            in.setAcceleration({x, -std::sqrt(std::max(0.0f, 1.0f - x * x)), 0.0f});
            return;
        }
        case ScriptCommand::Kind::Key:
            if (c.verb == "press") {
                in.feedKey(c.id, true);
                in.feedKey(c.id, false);  // seen released in the following frame
            } else {
                in.feedKey(c.id, c.verb == "down");
            }
            return;
        case ScriptCommand::Kind::Report:
            if (hooks_.writeReport) hooks_.writeReport(c.text);
            return;
        case ScriptCommand::Kind::Screenshot:
            // A hook that was not set and one that returns false lead to the same message.
            if (!hooks_.screenshot || !hooks_.screenshot(c.text)) Log::error(where + "screenshot needs a window (not --headless)");
            return;
        case ScriptCommand::Kind::Quit:
            engine.requestQuit();
            return;
        case ScriptCommand::Kind::WaitFor:
            return;  // update() holds the script at it: see waitFor
        case ScriptCommand::Kind::Scene:
            Log::info(where + "scene " + c.text);
            engine.loadScene(c.text);
            return;
        case ScriptCommand::Kind::Send: {
            GameObject* target = engine.findIfPresent(c.text);  // a miss has its own line below
            if (!target) {
                Log::error(where + "missed: send " + c.text + " " + c.method + ": no active object named '" + c.text + "'");
                return;
            }
            // The argument gets its type here, from its spelling, not when the script is parsed.
            if (!target->sendMessage(c.method, argumentValue(c.arg)))
                Log::error(where + "missed: send " + c.text + " " + c.method + ": no component of '" + c.text +
                           "' takes the message '" + c.method + "'");
            else
                Log::info(where + "send " + c.text + " " + c.method + (c.arg.empty() ? "" : " " + c.arg));
            return;
        }
    }
}

}  // namespace gr
