#pragma once
// Where a named button or touchable object is on the screen, for the script's
// tap/press/release commands. The UI and the touch dispatcher each register a
// finder; the first that knows the name answers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace gr {

class ScriptTargets {
public:
    // Screen position (pixels, origin bottom-left) of the named target, if it is shown.
    using Finder = std::function<std::optional<glm::vec2>(std::string_view name)>;

    static void add(const std::string& id, Finder finder);  // replaces a finder with the same id
    static void remove(const std::string& id);
    static std::optional<glm::vec2> find(std::string_view name);

private:
    static std::vector<std::pair<std::string, Finder>>& finders();
};

}  // namespace gr
