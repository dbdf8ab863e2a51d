#pragma once
// What hurt the truck in this run, by source: each kind of enemy projectile,
// police rams, and anything else (the development hit, a message from a scene).
// The truck counts a hit where it takes the life, after its power-up shield,
// so a shielded hit counts nothing. The sender of a "DecreasePlayerLife" that
// is not a plain hit names itself for the length of the call with a Scope.
// Fixed tables: counting allocates nothing.

#include <array>
#include <string_view>

namespace gr {

// One source's count over the run.
struct DamageEntry {
    int hits = 0;
    float damage = 0.0f;
};

class DamageTally {
public:
    enum class Source { enemybullet = 0, enemygrenade, enemyrocket, enemymissile, ram, other };
    static constexpr int kSources = 6;

    using Entry = DamageEntry;

    // Names as the report prints them (the projectile names, "ram", "other").
    static const char* nameOf(Source s);
    // The enemy projectile of that name, if it is one.
    static bool projectileSource(std::string_view name, Source& out);

    static void resetRun() { entries_ = {}; }
    static void add(Source s, float damage);
    static const Entry& entry(Source s) { return entries_[static_cast<std::size_t>(s)]; }
    static float total();

    // The source of the damage taken while it lives (scopes nest; the default is "other").
    class Scope {
    public:
        explicit Scope(Source s) : saved_(current_) { current_ = s; }
        ~Scope() { current_ = saved_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Source saved_;
    };
    static Source current() { return current_; }

private:
    static inline std::array<Entry, kSources> entries_{};
    static inline Source current_ = Source::other;
};

}  // namespace gr
