#pragma once
// Interned names: every method, message and routine name is turned into a small
// integer once, so per-frame lookups compare integers and allocate nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace gr {

class Name {
public:
    static constexpr std::uint32_t kNone = 0;

    Name() = default;
    // Interns the text (allocates the first time a text is seen).
    explicit Name(std::string_view text);
    // Looks the text up without interning it; kNone when it was never interned.
    static Name find(std::string_view text);

    std::uint32_t id() const { return id_; }
    bool valid() const { return id_ != kNone; }
    const std::string& str() const;

    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
    friend bool operator!=(Name a, Name b) { return a.id_ != b.id_; }
    friend bool operator<(Name a, Name b) { return a.id_ < b.id_; }

private:
    std::uint32_t id_ = kNone;
};

struct NameHash {
    std::size_t operator()(Name n) const { return n.id(); }
};

}  // namespace gr
