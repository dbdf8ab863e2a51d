/*
 * Finds the folders the game reads its data from. forThisProcess collects the candidates from the
 * environment, the binary's location and the compiled-in paths. locateAssets then tests them on
 * disk in order of priority and notes each place it tries, and failureText turns those notes into
 * the message for the player. Because collecting and testing are separate, locateAssets depends
 * only on its argument and the file system.
 */
#include "platform/core/AssetSearch.h"

#include <cstdlib>
#include <system_error>

namespace gr {

namespace fs = std::filesystem;

namespace {

// The install rules set these from the install layout; a build without them
// (a platform with no install) keeps the usual one.
#ifndef GUNROAD_INSTALL_DATA_RELATIVE
#define GUNROAD_INSTALL_DATA_RELATIVE "../share/gunroad"
#endif

bool isDir(const fs::path& p) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

std::vector<fs::path> splitRoots(const std::string& s) {
    std::vector<fs::path> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t colon = s.find(':', start);
        std::string part = s.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Empty parts are dropped, so "a::b:" gives just a and b.
        if (!part.empty()) out.emplace_back(part);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return out;
}

}  // namespace

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the result is empty, and locateAssets then skips the
    // installed layout.
    return ec ? fs::path() : exe.parent_path();
}

AssetSearch AssetSearch::forThisProcess() {
    AssetSearch s;
    // getenv returns null for an unset variable, which a std::string must not be assigned from. A
    // variable set to "" counts as unset later on.
    if (const char* env = std::getenv("GUNROAD_ASSETS"); env) s.env = env;
    s.exeDir = executableDir();
    s.installedRelative = GUNROAD_INSTALL_DATA_RELATIVE;
#ifdef GUNROAD_SOURCE_ASSETS
    s.buildTree.emplace_back(GUNROAD_SOURCE_ASSETS);
#endif
#ifdef GUNROAD_GENERATED_ASSETS
    s.buildTree.emplace_back(GUNROAD_GENERATED_ASSETS);
#endif
    return s;
}

const char* AssetLocation::name(From from) {
    switch (from) {
        case From::Environment: return "GUNROAD_ASSETS";
        case From::Installed: return "installed";
        case From::BuildTree: return "build tree";
        case From::None: break;
    }
    return "none";
}

AssetLocation locateAssets(const AssetSearch& search) {
    AssetLocation at;
    // An override that names nothing is an error to report, not a reason to
    // quietly play with other data.
    if (!search.env.empty()) {
        for (const fs::path& root : splitRoots(search.env)) {
            at.searched.push_back(root.string() + " (from GUNROAD_ASSETS)");
            // Missing folders are left out but stay in searched; one existing folder is enough for
            // success, and the roots keep the order in which they were given.
            if (isDir(root)) at.roots.push_back(root);
        }
        if (!at.roots.empty()) at.from = AssetLocation::From::Environment;
        return at;
    }
    // Installed: a data folder is recognised by its scenes, so a stray share/gunroad is not taken for one.
    if (!search.exeDir.empty()) {
        // Folding the ".." keeps the path readable in messages: /usr/bin with ../share/gunroad
        // becomes /usr/share/gunroad.
        fs::path installed = (search.exeDir / search.installedRelative).lexically_normal();
        at.searched.push_back(installed.string() + " (installed, relative to the binary in " + search.exeDir.string() + ")");
        if (isDir(installed / "scenes")) {
            at.roots = {installed};
            at.from = AssetLocation::From::Installed;
            return at;
        }
    }
    for (std::size_t i = 0; i < search.buildTree.size(); ++i)
        at.searched.push_back(search.buildTree[i].string() + (i == 0 ? " (the source folder it was built from)" : " (the build folder it was built in)"));
    // Only the first folder has to hold scenes; the ones after it are taken over as roots without
    // a test.
    if (!search.buildTree.empty() && isDir(search.buildTree.front() / "scenes")) {
        at.roots = search.buildTree;
        at.from = AssetLocation::From::BuildTree;
    }
    return at;
}

std::string AssetLocation::failureText() const {
    std::string text = "gunroad: the game's data folder was not found. Looked in:\n";
    for (const std::string& place : searched) text += "  " + place + "\n";
    text += "Reinstall the game, or set GUNROAD_ASSETS to its data folder.\n";
    return text;
}

}  // namespace gr
