/*
 * Forwards the game's start, failure and end to the page's script, and hands that script the run
 * report, built afresh by the stored source at each request.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace gr {

namespace {

std::function<std::string()>& reportSource() {
    static std::function<std::string()> source;
    return source;
}

// The page's side: functions of Module.gunroadPage (page/*.js).
EM_JS(void, js_markReady, (), { Module.gunroadPage.markReady(); });
EM_JS(void, js_startFailed, (int status), { Module.gunroadPage.startFailed(status); });
EM_JS(void, js_gameEnded, (), { Module.gunroadPage.gameEnded(); });

}  // namespace

void WebPage::setReportSource(std::function<std::string()> source) { reportSource() = std::move(source); }
void WebPage::markReady() { js_markReady(); }
void WebPage::startFailed(int status) { js_startFailed(status); }
void WebPage::gameEnded() { js_gameEnded(); }

const char* WebPage::reportText() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text, so
    // the script has to copy it first.
    static std::string text;
    text = reportSource() ? reportSource()() : std::string("{}\n");
    return text.c_str();
}

}  // namespace gr

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gunroad_report() { return gr::WebPage::reportText(); }

}
