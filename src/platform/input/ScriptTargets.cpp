/*
 * Keeps a list of finders and asks them in the order their ids were first added, stopping at the
 * first position returned.
 */
#include "platform/input/ScriptTargets.h"

namespace gr {

std::vector<std::pair<std::string, ScriptTargets::Finder>>& ScriptTargets::finders() {
    static std::vector<std::pair<std::string, Finder>> f;
    return f;
}

void ScriptTargets::add(const std::string& id, Finder finder) {
    for (auto& [i, f] : finders())
        if (i == id) {
            // Replacing in place keeps the id's turn in the search order.
            f = std::move(finder);
            return;
        }
    finders().emplace_back(id, std::move(finder));
}

void ScriptTargets::remove(const std::string& id) {
    std::erase_if(finders(), [&](const auto& p) { return p.first == id; });
}

std::optional<glm::vec2> ScriptTargets::find(std::string_view name) {
    for (auto& [id, f] : finders())
        if (auto p = f(name)) return p;
    return std::nullopt;
}

}  // namespace gr
