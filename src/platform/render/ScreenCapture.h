#pragma once
// Screenshots to PNG files. The game calls ScreenCapture::save("splash.png");
// a relative name lands in the data folder (the per-user folder or --data-dir),
// like every file the game writes. The window backend installs the writer; in
// a headless run there is no picture and the call logs that and returns false.

#include <filesystem>
#include <functional>
#include <string>

namespace gr {

class ScreenCapture {
public:
    using Writer = std::function<bool(const std::string& file)>;

    // Writes the last finished frame.
    static bool save(const std::string& file);
    // Where relative names go.
    static void setDataDir(const std::filesystem::path& dir) { dataDir() = dir; }
    static std::filesystem::path resolve(const std::string& file);
    // The current file name for the screenshot key: screenshot-YYYYMMDD-HHMMSS.png.
    static std::string timestampedName();

    static void setWriter(Writer w) { writer() = std::move(w); }

private:
    static Writer& writer() {
        static Writer w;
        return w;
    }
    static std::filesystem::path& dataDir() {
        static std::filesystem::path d;
        return d;
    }
};

}  // namespace gr
