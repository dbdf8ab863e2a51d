/*
 * Turns the words of the command line into an Options value, or into a one-line reason why they
 * cannot be used. One pass over argv sorts each word into an option, an option's value, the
 * subcommand or an argument of it, and writes accepted values straight into the caller's Options,
 * so a failed parse leaves the earlier ones set. Rules that need the whole line wait until the
 * pass is over: help and version override the subcommand, and the truck is checked against the
 * level, since --level may come after --truck.
 */
#include "app/Options.h"

#include <charconv>

#include "data/CommonFunctions.h"
#include "data/RunSelection.h"
#include "frontend/TruckSelection.h"

#include "platform/render/RenderScale.h"

namespace gr {

namespace {

// The whole word must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves p short of e and fails. An empty word, a leading space or plus sign, and a value
// too large for T fail too. The decimal sign is a point in every locale.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// The level a run plays when none is given: started from the command line, it has had no menu to choose one.
constexpr int kDefaultLevel = 1;

// Whether the truck is one of the level's gang (the only trucks its scenes
// hold); otherwise the reason names the trucks the level has.
bool truckOfLevel(int truck, int level, bool levelGiven, std::string& error) {
    // The reason is built only after the check at the top has failed. With the gangs the help text
    // lists, truck 4 without --level is tested against level 1, and the message then names trucks
    // 0, 1 and 2 and adds that level 1 was assumed. A negative first truck marks a level without
    // trucks, for which the list is left out.
    const int gang = TruckSelection::kTrucksPerGang;
    const int first = TruckSelection::firstTruckOf(level);
    if (TruckSelection::ofGang(truck, level)) return true;
    const bool levelHasTrucks = first >= 0;
    const std::string name = gameLevelName(static_cast<MainMenuUIState::GameLevel>(level));
    // A level whose name is just its number gets no bracket, which avoids "level 5 (5)".
    const std::string levelName = "level " + std::to_string(level) + (name == std::to_string(level) ? "" : " (" + name + ")");
    error = "--truck " + std::to_string(truck) + " is not a truck of " + levelName +
            (levelHasTrucks ? "" : ", which has no trucks");
    if (levelHasTrucks) {
        error += "; its trucks are";
        for (int n = first; n < first + gang; ++n)
            error += std::string(n == first ? " " : ", ") + std::to_string(n) + " (" +
                     CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(n, "name")) + ")";
    }
    if (!levelGiven) error += " (without --level a run plays level " + std::to_string(kDefaultLevel) + ")";
    return false;
}

}  // namespace

// A fixed text: an option added to parseOptions, or a default changed in Options.h, has to be
// entered here by hand as well.
std::string usageText() {
    return R"(Usage: gunroad [options]
  or:  gunroad [options] validate
  or:  gunroad [options] settings list | get KEY | set KEY int|float|string VALUE | delete KEY | reset
Options may come before or after the subcommand; after "--" every word is an argument.

Options:
  --headless          no window and no sound device; fixed frame time 1/fps
  --data-dir DIR      keep stored settings in DIR instead of the per-user folder
  --scene NAME        first scene to load (default: the start scene)
  --level N           preset the game level (1 to 4)
  --truck N           preset the selected truck, one of the level's gang (level 1: 0 to 2,
                      level 2: 3 to 5, level 3: 6 to 8, level 4: 9 to 11)
  --seed N            random seed (runs with one seed and script repeat exactly)
  --fps N             frames per second of the headless clock (default 60)
  --until SECONDS     quit after that many seconds of unscaled time
  --script FILE       timed inputs, one "<seconds> <command> [args]" a line
  --report FILE       write the run state as JSON at exit
  --platform NAME     desktop (default) or android
  --offline           behave as if the internet were unreachable
  --log FILE          also write the log to FILE
  --settings-journal FILE
                      append every stored-settings write and flush to FILE (for crash tests)
  --skip-intro        start at the main menu
  --bot               demo mode: the game plays the run by itself
  --dev-keys          enable the development keys that reset or grant progress
  --no-vsync          do not wait for the display's refresh
  --fullscreen        start full screen (F11 toggles)
  --size WxH          window size (default 1280x720)
  --render-scale S    the 3D scene's resolution as a share of the window: auto, or 0.5 to 1
                      (for this run; the stored setting render.scale keeps the player's choice)
  --help              this text
  --version           the version
)";
}

// Stops at the first word it cannot accept. When an option is repeated, the last value wins.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Moves the caller's i onto the value, so the loop does not meet that word again as an option
    // or a subcommand. The next word is taken whatever it looks like: "--scene --headless" asks
    // for a scene named "--headless".
    auto need = [&](int& i, const char* flag, std::string& value) {
        if (i + 1 >= argc) {
            error = std::string("option ") + flag + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    };
    // Options go before or after a subcommand, as with other command-line
    // tools; the words that are not options (nor an option's value) are the
    // subcommand and its arguments. After "--" every word is an argument, for
    // a setting whose value starts with "--".
    bool haveCommand = false, help = false, version = false, endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        // Only the first "--" is swallowed; a second one is an ordinary argument.
        if (!endOfOptions && a == "--") {
            endOfOptions = true;
            continue;
        }
        // A settings argument may start with one dash (a negative number); other words with a dash are options.
        const bool settingsArgument = haveCommand && o.command == Options::Command::Settings && a.rfind("--", 0) != 0;
        // In "settings set KEY int -5" the "-5" lands in commandArgs, while before the subcommand
        // it would be refused as an unknown option. Words with two dashes stay options even after
        // settings, until "--" is met. An empty word counts as an argument, so a setting can be
        // given an empty string.
        if (endOfOptions || a.empty() || a[0] != '-' || settingsArgument) {
            if (!haveCommand) {
                if (a == "validate") {
                    o.command = Options::Command::Validate;
                } else if (a == "settings") {
                    o.command = Options::Command::Settings;
                } else {
                    error = "unknown command '" + a + "' (see --help)";
                    return false;
                }
                haveCommand = true;
            } else if (o.command == Options::Command::Settings) {
                // The number and meaning of the arguments are not checked here.
                o.commandArgs.push_back(a);
            } else {
                error = "validate takes no arguments, not '" + a + "'";
                return false;
            }
            continue;
        }
        // Only noted, so the rest of the line is still parsed and a bad option after --help is
        // still an error.
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--skip-intro") {
            o.skipIntro = true;
        } else if (a == "--dev-keys") {
            o.devKeys = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--no-vsync") {
            o.noVsync = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data-dir") {
            if (!need(i, "--data-dir", v)) return false;
            o.dataDir = v;
        } else if (a == "--scene") {
            if (!need(i, "--scene", v)) return false;
            o.scene = v;
        } else if (a == "--level") {
            int n = 0;
            if (!need(i, "--level", v)) return false;
            // Parsed into a local first, so o.level is set only by a number in range; n is
            // compared only once the parse has succeeded.
            if (!parseNumber(v, n) || n < 0 || n > 6) {
                error = "--level takes a game level from 0 to 6, not '" + v + "'";
                return false;
            }
            o.level = n;
        } else if (a == "--truck") {
            int n = 0;
            if (!need(i, "--truck", v)) return false;
            // A first, coarse range. Whether the truck belongs to the level is decided after the
            // loop.
            if (!parseNumber(v, n) || n < 0 || n > 17) {
                error = "--truck takes a truck number from 0 to 17, not '" + v + "'";
                return false;
            }
            o.truck = n;
        } else if (a == "--seed") {
            if (!need(i, "--seed", v)) return false;
            // The seed is unsigned, so "-1" fails, as does "1.5", where the point is left over.
            // seedGiven tells a given seed of 1 from the default 1.
            if (!parseNumber(v, o.seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            o.seedGiven = true;
        } else if (a == "--fps") {
            if (!need(i, "--fps", v)) return false;
            // A headless frame lasts 1/fps seconds, which rules out 0; the range allows frames
            // from one second down to one millisecond.
            if (!parseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                error = "--fps takes a frame rate from 1 to 1000, not '" + v + "'";
                return false;
            }
        } else if (a == "--until") {
            double s = 0;
            if (!need(i, "--until", v)) return false;
            if (!parseNumber(v, s) || s < 0) {
                error = "--until takes a number of seconds, not '" + v + "'";
                return false;
            }
            o.until = s;
        } else if (a == "--script") {
            if (!need(i, "--script", v)) return false;
            o.script = v;
        } else if (a == "--report") {
            if (!need(i, "--report", v)) return false;
            o.report = v;
        } else if (a == "--log") {
            if (!need(i, "--log", v)) return false;
            o.logFile = v;
        } else if (a == "--settings-journal") {
            if (!need(i, "--settings-journal", v)) return false;
            o.settingsJournal = v;
        } else if (a == "--platform") {
            if (!need(i, "--platform", v)) return false;
            if (v != "desktop" && v != "android") {
                error = "--platform takes desktop or android, not '" + v + "'";
                return false;
            }
            o.platform = v;
        } else if (a == "--size") {
            if (!need(i, "--size", v)) return false;
            std::size_t x = v.find('x');
            // "1280x720" splits at index 4 into "1280" and "720". A word without an x must be
            // caught first: npos + 1 wraps to 0, so both halves would be the whole word and "1280"
            // would pass as 1280 by 1280. A second x fails, because "720x2" is not a whole number.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) || !parseNumber(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
                error = "--size takes WIDTHxHEIGHT, for example 1280x720, not '" + v + "'";
                return false;
            }
        } else if (a == "--render-scale") {
            if (!need(i, "--render-scale", v)) return false;
            RenderScaleChoice c;
            // The parse serves only as a check; the choice is dropped and the text itself is kept
            // in o.
            if (!RenderScale::parse(v, c)) {
                error = "--render-scale takes auto or a scale from 0.5 to 1, not '" + v + "'";
                return false;
            }
            o.renderScale = v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Help wins over version, and both win over a subcommand on the same line.
    if (help) o.command = Options::Command::Help;
    else if (version) o.command = Options::Command::Version;
    // "--truck 7 --level 3" passes in either order, by the gangs in the help text; "--truck 7"
    // alone is held against the default level and refused.
    if (o.truck && !truckOfLevel(*o.truck, o.level.value_or(kDefaultLevel), o.level.has_value(), error)) return false;
    return true;
}

}  // namespace gr
