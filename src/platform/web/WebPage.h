#pragma once
// The page around the game in a browser (page/*.js): what the game
// tells it and what its scripts ask of the game. window.gunroad carries
//   ready          true once the first frame is on the screen
//   report()       the run report, the same JSON text as --report writes
//   audioState()   the Web Audio context's state ("running" once sound is unlocked)
// and an element of the page shows why the game did not start or has ended.

#include <functional>
#include <string>

namespace gr {

class WebPage {
public:
    // What gunroad.report() returns; until it is set, an empty JSON object.
    static void setReportSource(std::function<std::string()> source);
    // The first frame is shown: gunroad.ready turns true.
    static void markReady();
    // The game could not start (the exit status main returns); the page says why,
    // with the last error lines of the log.
    static void startFailed(int status);
    // The game asked to quit: the page says it has ended and offers to start again.
    static void gameEnded();

    // For the page's script (exported): the report's text, valid until the next call.
    static const char* reportText();
};

}  // namespace gr
