#pragma once
// Resource paths: "prefabs/playertrucks/Level1_Mafia/1_playertruck",
// "scenes/Gameplay", "sounds/engine.wav". Looked up case-insensitively across
// the asset roots (the source assets, then the generated ones), never outside
// them: a path with ".." or an absolute path is refused.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gr {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots);
    // The roots of the data folder found by locateAssets (GUNROAD_ASSETS, the installed
    // share/gunroad beside the binary, or the build tree); none when there is none.
    static std::vector<std::filesystem::path> defaultRoots();

    // "" when the path is acceptable, else the reason it is refused.
    static std::string checkPath(std::string_view path);

    // The file of a resource path; each extension is tried in turn ("" means as given).
    // Logs "RESOURCES: [path] rejected: ..." for a refused path.
    std::optional<std::filesystem::path> find(std::string_view path,
                                              std::initializer_list<std::string_view> extensions = {""}) const;
    // Resource paths (without extension) of the files directly or deeply inside a folder.
    std::vector<std::string> list(std::string_view folder, std::string_view extension, bool recursive = true) const;
    // Reads a text resource; false with a reason in error.
    bool readText(std::string_view path, std::string& out, std::string* error,
                  std::initializer_list<std::string_view> extensions = {"", ".txt", ".csv", ".json"}) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // Re-reads the folders (a tool wrote new files).
    void rescan();

private:
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::filesystem::path> index_;  // lower-case relative path -> file
};

std::string toLower(std::string_view s);

}  // namespace gr
