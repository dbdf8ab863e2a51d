/*
 * Maps resource paths to files through an index built by walking the asset roots. Keys are
 * lower-case paths relative to their root, so a look-up lower-cases the request and searches the
 * index instead of the disk. Look-ups pass through checkPath first, and readText opens the file
 * that find returns. Files written after the walk stay unknown until rescan runs again.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/AssetSearch.h"
#include "platform/core/Log.h"

namespace gr {

namespace fs = std::filesystem;

std::string toLower(std::string_view s) {
    std::string out(s);
    // tolower needs a value that fits an unsigned char; a negative plain char would be undefined
    // behaviour.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) { rescan(); }

std::vector<fs::path> Resources::defaultRoots() { return locateAssets(AssetSearch::forThisProcess()).roots; }

std::string Resources::checkPath(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "NUL character in path";
    if (path.front() == '/' || path.front() == '\\') return "absolute paths are not allowed";
    if (path.size() > 1 && path[1] == ':') return "absolute paths are not allowed";
    if (path.find('\\') != std::string_view::npos) return "backslashes are not allowed";
    std::size_t start = 0;
    // Whole parts between slashes are compared, so "a/../b" is refused while "a..b" passes. A
    // trailing slash leaves start equal to the size, where substr still gives an empty part.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return "'..' is not allowed";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

void Resources::rescan() {
    index_.clear();
    for (const fs::path& root : roots_) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            // Scenes/Gameplay.json becomes "scenes/gameplay.json", with forward slashes on every
            // platform.
            std::string rel = toLower(fs::relative(it->path(), root, ec).generic_string());
            index_.emplace(rel, it->path());  // an earlier root wins
        }
    }
}

std::optional<fs::path> Resources::find(std::string_view path, std::initializer_list<std::string_view> extensions) const {
    std::string why = checkPath(path);
    if (!why.empty()) {
        Log::error("RESOURCES: [" + std::string(path) + "] rejected: " + why);
        return std::nullopt;
    }
    std::string key = toLower(path);
    while (!key.empty() && key.back() == '/') key.pop_back();
    for (std::string_view ext : extensions) {
        // Key "scenes/gameplay" with ".json" looks up "scenes/gameplay.json"; the first extension
        // that matches wins.
        auto it = index_.find(key + toLower(ext));
        if (it != index_.end()) return it->second;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::list(std::string_view folder, std::string_view extension, bool recursive) const {
    std::vector<std::string> out;
    if (!checkPath(folder).empty()) return out;
    std::string prefix = toLower(folder);
    // The added slash keeps "prefabs" from also matching files in "prefabs_old".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::string ext = toLower(extension);
    for (const auto& [key, file] : index_) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // The size test comes first, as the subtraction would wrap for a key shorter than the
        // extension.
        if (key.size() < ext.size() || key.compare(key.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string rest = key.substr(prefix.size());
        if (!recursive && rest.find('/') != std::string::npos) continue;
        out.push_back(key.substr(0, key.size() - ext.size()));
    }
    // The index has no defined order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool Resources::readText(std::string_view path, std::string& out, std::string* error,
                         std::initializer_list<std::string_view> extensions) const {
    auto file = find(path, extensions);
    if (!file) {
        if (error) *error = checkPath(path).empty() ? "not found" : "rejected: " + checkPath(path);
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file->string();
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string and still counts as read.
    out = ss.str();
    return true;
}

}  // namespace gr
