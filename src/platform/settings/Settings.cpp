/*
 * Gives each setting type its name, which SqliteSettings stores and its table's CHECK accepts.
 */
#include "platform/settings/Settings.h"

namespace gr {

const char* settingTypeName(SettingType t) {
    switch (t) {
        case SettingType::Int: return "int";
        case SettingType::Float: return "float";
        case SettingType::String: return "string";
    }
    return "?";
}

}  // namespace gr
