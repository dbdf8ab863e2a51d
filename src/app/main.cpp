#include "app/App.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

int main(int argc, char** argv) {
    const int status = gr::runApp(argc, argv);
#ifdef __EMSCRIPTEN__
    // A page has no exit status to look at: it says on the page why the game did not start.
    if (status != gr::kExitOk) gr::WebPage::startFailed(status);
#endif
    return status;
}
