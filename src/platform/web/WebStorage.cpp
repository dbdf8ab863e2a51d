/*
 * Passes write-back requests to the page's script, either after the delay or at once with a yes or
 * no answer.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace gr {

namespace {

EM_JS(void, js_persistSoon, (int delayMs), { Module.gunroadPage.persistSoon(delayMs); });
EM_JS(int, js_persistNow, (), { return Module.gunroadPage.persistNow() ? 1 : 0; });

}  // namespace

void WebStorage::changed() { js_persistSoon(kWriteBackDelayMs); }
bool WebStorage::persist() { return js_persistNow() != 0; }

}  // namespace gr
