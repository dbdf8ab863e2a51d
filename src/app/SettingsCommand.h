#pragma once
#include <string>
#include <vector>

namespace gr {
class Settings;
// gunroad settings list | get KEY | set KEY int|float|string VALUE | delete KEY | reset
int runSettingsCommand(Settings& store, const std::vector<std::string>& args);
}  // namespace gr
