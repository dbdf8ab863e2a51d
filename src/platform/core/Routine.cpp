#include "platform/core/Routine.h"

#include <array>
#include <new>

namespace gr {
namespace {

constexpr std::size_t kMinClass = 64;     // smallest frame class in bytes
constexpr std::size_t kClassCount = 8;    // 64 .. 8192 bytes; larger frames use the heap
constexpr int kSeedFrames = 8;            // frames of every class made with the first one: a kind of routine first started mid-run, or a road busier than any before it, takes no heap

struct FreeNode {
    FreeNode* next;
};

std::array<FreeNode*, kClassCount>& freeLists() {
    static std::array<FreeNode*, kClassCount> lists{};
    return lists;
}

int classOf(std::size_t size) {
    std::size_t cls = kMinClass;
    for (int i = 0; i < static_cast<int>(kClassCount); ++i, cls <<= 1)
        if (size <= cls) return i;
    return -1;
}

}  // namespace

void* routineFrameAlloc(std::size_t size) {
    static const bool seeded = [] {
        for (std::size_t k = 0; k < kClassCount; ++k)
            for (int i = 0; i < kSeedFrames; ++i) {
                auto* n = static_cast<FreeNode*>(::operator new(kMinClass << k));
                n->next = freeLists()[k];
                freeLists()[k] = n;
            }
        return true;
    }();
    (void)seeded;
    int c = classOf(size);
    if (c < 0) return ::operator new(size);
    FreeNode*& head = freeLists()[static_cast<std::size_t>(c)];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(kMinClass << c);
}

void routineFrameFree(void* p, std::size_t size) {
    int c = classOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    FreeNode* n = static_cast<FreeNode*>(p);
    n->next = freeLists()[static_cast<std::size_t>(c)];
    freeLists()[static_cast<std::size_t>(c)] = n;
}

}  // namespace gr
