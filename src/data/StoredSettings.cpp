/*
 * Forwards reads and writes to the settings store of the current engine, and adds integers without
 * wrapping. Every access goes through store(), which looks the store up afresh, so no pointer
 * outlives a change of engine here. AddInt combines a read, a held sum and a write.
 */
#include "data/StoredSettings.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"

namespace gr {

Settings* StoredSettings::store() {
    Engine* e = Engine::currentOrNull();
    Settings* s = e ? e->settings() : nullptr;
    if (!s) {
        // Shared by all calls in the process, so a store that goes missing again later is not
        // logged a second time.
        static bool warned = false;
        if (!warned) Log::error("SETTINGS: no store attached; values are not kept");
        warned = true;
    }
    return s;
}

int StoredSettings::GetInt(std::string_view key, int fallback) {
    Settings* s = store();
    return s ? s->getInt(key, fallback) : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) {
    Settings* s = store();
    return s ? s->getFloat(key, fallback) : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
    Settings* s = store();
    return s ? s->getString(key, fallback) : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    if (Settings* s = store()) s->setInt(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    if (Settings* s = store()) s->setFloat(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    if (Settings* s = store()) s->setString(key, value);
}

bool StoredSettings::HasKey(std::string_view key) {
    Settings* s = store();
    // Without a store every key counts as missing.
    return s && s->hasKey(key);
}

void StoredSettings::DeleteKey(std::string_view key) {
    if (Settings* s = store()) s->deleteKey(key);
}

void StoredSettings::DeleteAll() {
    if (Settings* s = store()) s->deleteAll();
}

void StoredSettings::Flush() {
    if (Settings* s = store()) s->flush();
}

// The sum is made in 64 bits and then compared with the int limits: 2147483000 + 1000 = 2147484000
// comes back as 2147483647.
int StoredSettings::SaturatingAdd(long long a, long long b) {
    long long sum = a + b;  // both come from ints: no overflow in 64 bits
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// A missing key counts as 0. The held sum is returned even when there is no store to keep it.
int StoredSettings::AddInt(std::string_view key, long long delta) {
    int v = SaturatingAdd(GetInt(key), delta);
    SetInt(key, v);
    return v;
}

}  // namespace gr
