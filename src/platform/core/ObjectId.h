#pragma once
// A handle to a scene object: index into the object table plus the generation
// of the slot, so a handle to a destroyed object resolves to nothing.

#include <cstdint>

namespace gr {

struct ObjectId {
    std::uint32_t index = 0;       // 0 means none
    std::uint32_t generation = 0;

    bool isNone() const { return index == 0; }
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

}  // namespace gr
