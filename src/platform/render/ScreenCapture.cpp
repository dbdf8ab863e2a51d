/*
 * Builds the path of a screenshot and hands it to the installed writer, whose result is returned.
 */
#include "platform/render/ScreenCapture.h"

#include <ctime>

#include "platform/core/Log.h"

namespace gr {

std::filesystem::path ScreenCapture::resolve(const std::string& file) {
    std::filesystem::path p(file);
    // With no data folder set, a relative name stays relative to the working directory.
    if (p.is_absolute() || dataDir().empty()) return p;
    return dataDir() / p;
}

std::string ScreenCapture::timestampedName() {
    // Local time in whole seconds: two calls within one second give the same name.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S.png", &tm);
    return buf;
}

bool ScreenCapture::save(const std::string& file) {
    const std::string path = resolve(file).string();
    if (!writer()) {
        Log::info("RENDER: [" + path + "] no screenshot: there is no window (headless)");
        return false;
    }
    return writer()(path);
}

}  // namespace gr
