#pragma once
// The game's door to the stored settings of the running engine. With no store
// attached (a bare engine in a unit test) reads give the defaults and writes
// are dropped, with one error line.

#include <string>
#include <string_view>

namespace gr {

class Settings;

class StoredSettings {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();

    // Adds to a stored integer without overflowing: the sum is held at the int range.
    static int AddInt(std::string_view key, long long delta);
    // a + b held at the int range.
    static int SaturatingAdd(long long a, long long b);

private:
    static Settings* store();
};

}  // namespace gr
