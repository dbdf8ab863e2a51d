#pragma once
// Stored settings: the one persistent store of the game. A flat set of keys,
// each an integer, a float or a string; the three types are kept apart (reading
// a key as another type yields that type's default).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gr {

enum class SettingType { Int, Float, String };
const char* settingTypeName(SettingType t);  // "int", "float", "string"

struct SettingEntry {
    std::string key;
    SettingType type = SettingType::Int;
    long long intValue = 0;
    double floatValue = 0.0;
    std::string stringValue;
};

class Settings {
public:
    virtual ~Settings() = default;

    // Absent (or stored as another type): 0, 0.0, "".
    virtual int getInt(std::string_view key, int fallback = 0) = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) = 0;

    // Creates or replaces the key (with its type); visible to every later read at once.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) = 0;
    virtual std::optional<SettingType> typeOf(std::string_view key) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Makes everything written so far durable on disk, power loss included;
    // false when it could not (the reason is logged).
    virtual bool flush() = 0;

    // Every stored key, sorted by key.
    virtual std::vector<SettingEntry> entries() = 0;
};

}  // namespace gr
