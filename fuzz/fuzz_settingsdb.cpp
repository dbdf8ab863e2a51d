// The settings database file: any bytes as settings.sqlite3, opened as the game
// opens it at start. It must start (moving a bad file aside) and keep working.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/settings/SqliteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gr::fuzz::engine();
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gunroad-fuzz-settings";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / gr::SqliteSettings::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    gr::SqliteSettings s(dir);
    s.setInt("totalcash", 1000);
    if (s.getInt("totalcash") != 1000) __builtin_trap();  // a store that opened must work
    for (const gr::SettingEntry& entry : s.entries()) (void)entry;
    return 0;
}
