#pragma once
// The command line of the one binary: the game, its validator, its settings
// tool and its own test harness.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gr {

struct Options {
    enum class Command { Play, Validate, Settings, Help, Version };
    Command command = Command::Play;
    std::vector<std::string> commandArgs;  // after "settings"

    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<int> truck;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    int fps = 60;
    std::optional<double> until;
    std::optional<std::string> script;
    std::optional<std::string> report;
    std::string platform = "desktop";  // or "android"
    bool offline = false;
    std::optional<std::string> logFile;
    std::optional<std::string> settingsJournal;  // crash tests: every settings write and flush, as JSON lines
    bool skipIntro = false;
    bool devKeys = false;
    bool bot = false;
    bool noVsync = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<std::string> renderScale;  // "auto" or 0.5..1, checked; overrides the stored setting for this run
};

// Parses argv; false with a one-line reason in error.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string usageText();

}  // namespace gr
