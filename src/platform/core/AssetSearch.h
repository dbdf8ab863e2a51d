#pragma once
// Where the game's data folder is. In this order, the first that exists wins:
//   1. GUNROAD_ASSETS (colon-separated folders): an override, so nothing else is tried;
//   2. the installed layout, relative to the binary (<bin>/../share/gunroad);
//   3. the source and build folders the binary was built from.
// When none exists, every place looked at is named, so a broken install says
// what it is missing instead of failing scene by scene.

#include <filesystem>
#include <string>
#include <vector>

namespace gr {

struct AssetSearch {
    std::string env;                                // GUNROAD_ASSETS; "" when unset
    std::filesystem::path exeDir;                   // the binary's folder; "" when unknown
    std::filesystem::path installedRelative;        // from exeDir to the installed data folder
    std::vector<std::filesystem::path> buildTree;   // the source assets, then the generated ones

    // What this process has: its environment, /proc/self/exe, the paths compiled in.
    static AssetSearch forThisProcess();
};

struct AssetLocation {
    enum class From { None, Environment, Installed, BuildTree };

    From from = From::None;
    std::vector<std::filesystem::path> roots;     // the resource roots to use, first wins
    std::vector<std::string> searched;            // every place looked at, with what it was

    bool found() const { return from != From::None; }
    // The lines a player sees when nothing was found.
    std::string failureText() const;
    static const char* name(From from);
};

AssetLocation locateAssets(const AssetSearch& search);

// The folder of the running binary (symbolic links resolved); "" when unknown.
std::filesystem::path executableDir();

}  // namespace gr
