/*
 * Keeps hits and summed damage per source in one static table, where a name's position must match
 * its enum value.
 */
#include "run/DamageTally.h"

namespace gr {

namespace {
constexpr const char* kNames[DamageTally::kSources] = {"enemybullet", "enemygrenade", "enemyrocket", "enemymissile", "ram", "other"};
}  // namespace

const char* DamageTally::nameOf(Source s) {
    const int i = static_cast<int>(s);
    return i >= 0 && i < kSources ? kNames[i] : "other";
}

// Compares only names 0 to 3, so "ram" and "other" return false and leave out unchanged.
bool DamageTally::projectileSource(std::string_view name, Source& out) {
    for (int i = 0; i <= static_cast<int>(Source::enemymissile); ++i)
        if (name == kNames[i]) {
            out = static_cast<Source>(i);
            return true;
        }
    return false;
}

// A value outside 0 to 5 counts as other, so total() still includes its damage.
void DamageTally::add(Source s, float damage) {
    const int i = static_cast<int>(s);
    Entry& e = entries_[static_cast<std::size_t>(i >= 0 && i < kSources ? i : static_cast<int>(Source::other))];
    e.hits += 1;
    e.damage += damage;
}

float DamageTally::total() {
    float t = 0.0f;
    for (const Entry& e : entries_) t += e.damage;
    return t;
}

}  // namespace gr
