#pragma once

namespace gr {

// The whole program: parses the command line and runs the game, the
// validator or the settings tool. Returns the process exit status.
int runApp(int argc, char** argv);

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;     // validate found problems; a settings command failed
inline constexpr int kExitBadArgument = 2;  // the command line is wrong
inline constexpr int kExitBadScene = 3;     // the first scene cannot be loaded
inline constexpr int kExitBadScript = 4;    // the script has a bad line
inline constexpr int kExitNoDisplay = 5;    // windowed play without a display
inline constexpr int kExitScriptFailed = 6; // a script's wait-for ran out of time

}  // namespace gr
