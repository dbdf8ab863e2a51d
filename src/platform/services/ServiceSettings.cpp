/*
 * Turns stored settings into the answers and timings of the local ad networks and services. Two
 * readers do the fetching, text() and number(): adOutcome() and succeeds() interpret the first,
 * seconds() and flag() build on the second. Nothing is kept between calls, since the store is
 * looked up through the current engine on each one. A missing engine, store or key gives the
 * fallback silently, while an unreadable value gives it with a log line.
 */
#include "platform/services/ServiceSettings.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"

namespace gr {

namespace {

// Null before there is an engine or while it has no store; the readers treat both as an absent
// key.
Settings* store() {
    Engine* e = Engine::currentOrNull();
    return e ? e->settings() : nullptr;
}

void badValue(const char* key, std::string_view value, const char* expected, std::string_view used) {
    Log::error(std::string("SERVICES: setting '") + key + "' = '" + std::string(value) + "' is not " + expected +
               "; using " + std::string(used));
}

}  // namespace

std::string ServiceSettings::text(const char* key, std::string_view fallback) {
    Settings* s = store();
    if (!s || !s->hasKey(key)) return std::string(fallback);
    if (s->typeOf(key) != SettingType::String) {
        badValue(key, "(not a string)", "a string", fallback);
        return std::string(fallback);
    }
    return s->getString(key);
}

double ServiceSettings::number(const char* key, double fallback) {
    Settings* s = store();
    if (!s || !s->hasKey(key)) return fallback;
    switch (*s->typeOf(key)) {
        case SettingType::Int: return s->getInt(key);
        case SettingType::Float: return s->getFloat(key);
        case SettingType::String: {
            // `settings set KEY string 2` is an easy slip: read the number if it is one.
            std::string v = s->getString(key);
            // strtod leaves end at the first character it did not use: "2" ends at the terminator
            // and counts, "2s" ends at the s and falls back. Empty text also ends at a terminator,
            // hence its own test.
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            if (!v.empty() && end && *end == '\0' && std::isfinite(d)) return d;
            badValue(key, v, "a number", std::to_string(fallback));
            return fallback;
        }
    }
    return fallback;
}

double ServiceSettings::seconds(const char* key, double fallback) {
    double v = number(key, fallback);
    // Out of range means the fallback, not the nearest limit: 700 gives the default, not 600. The
    // finite test is for stored floats, which number() passes on unchecked.
    if (!std::isfinite(v) || v < 0.0 || v > kMaxSeconds) {
        badValue(key, std::to_string(v), "a number of seconds from 0 to 600", std::to_string(fallback));
        return fallback;
    }
    return v;
}

bool ServiceSettings::flag(const char* key, bool fallback) {
    // Any number but zero is true, so 0.5 and -1 both count as set.
    double v = number(key, fallback ? 1.0 : 0.0);
    return v != 0.0;
}

AdOutcome ServiceSettings::adOutcome(const char* key) {
    std::string v = text(key, "loaded");
    if (v == "loaded") return {true, {}};
    if (v == "failed") return {false, kNoFillMessage};
    constexpr std::string_view kFailed = "failed:";
    // "failed:Timeout" gives the message "Timeout", and "failed:" alone an empty one.
    if (v.compare(0, kFailed.size(), kFailed) == 0) return {false, v.substr(kFailed.size())};
    badValue(key, v, "loaded, failed or failed:<message>", "loaded");
    return {true, {}};
}

bool ServiceSettings::succeeds(const char* key) {
    std::string v = text(key, "success");
    if (v == "success") return true;
    if (v == "failure") return false;
    badValue(key, v, "success or failure", "success");
    return true;
}

}  // namespace gr
