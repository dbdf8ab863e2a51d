/*
 * Turns a game level into text; 0, which has no member, becomes "0".
 */
#include "data/RunSelection.h"

#include <string>

namespace gr {

std::string gameLevelName(MainMenuUIState::GameLevel level) {
    const char* n = enumName(level);
    return *n ? std::string(n) : std::to_string(static_cast<int>(level));
}

}  // namespace gr
