#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace gr {

namespace {

constexpr std::size_t kHeader = 16;           // in front of every block: keeps the block 16-byte aligned
constexpr std::size_t kMinBlock = 32;         // smallest class, header included
constexpr int kClasses = 12;                  // 32 B .. 64 KiB; larger blocks go straight to the heap
constexpr std::size_t kChunk = 64 * 1024;     // small blocks are carved from chunks this big
constexpr std::size_t kAlign = 16;            // what Bullet asks for
constexpr int kLarge = -1;                    // header mark: a heap block of its own
constexpr int kReservedChunks = 16;           // taken at start: a busy road's peak of bodies and contacts needs no more mid-run

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* free[kClasses] = {};
    char* cursor = nullptr;
    std::size_t left = 0;
    char* reserved[kReservedChunks] = {};  // chunks taken at start, used before the heap is asked again
    int reservedLeft = 0;
};

Pool& pool() {
    static Pool p;  // never destroyed: blocks may be freed during static destruction
    return p;
}

int classOf(std::size_t total) {
    std::size_t s = kMinBlock;
    for (int c = 0; c < kClasses; ++c, s <<= 1)
        if (total <= s) return c;
    return kLarge;
}

void* rawBlock(std::size_t bytes) { return ::operator new(bytes, std::align_val_t(kAlign)); }

void* poolAlloc(std::size_t size, int alignment) {
    // Bullet asks for 16 (or less); anything stricter is over-allocated and aligned by hand.
    std::size_t extra = alignment > static_cast<int>(kAlign) ? static_cast<std::size_t>(alignment) : 0;
    std::size_t total = size + kHeader + extra;
    int c = extra ? kLarge : classOf(total);
    char* raw;
    if (c == kLarge) {
        raw = static_cast<char*>(rawBlock(total));
    } else if (Pool& p = pool(); p.free[c]) {
        raw = reinterpret_cast<char*>(p.free[c]);
        p.free[c] = p.free[c]->next;
    } else {
        std::size_t block = kMinBlock << c;
        if (block > kChunk / 4) {
            raw = static_cast<char*>(rawBlock(block));
        } else {
            if (p.left < block) {
                p.cursor = p.reservedLeft > 0 ? p.reserved[--p.reservedLeft] : static_cast<char*>(rawBlock(kChunk));
                p.left = kChunk;
            }
            raw = p.cursor;
            p.cursor += block;
            p.left -= block;
        }
    }
    char* user = raw + kHeader;
    if (extra) user = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(user) + extra - 1) & ~(std::uintptr_t(extra) - 1));
    // The header just before the block: its class, and for heap blocks where they start.
    reinterpret_cast<int*>(user - kHeader)[0] = c;
    reinterpret_cast<char**>(user - sizeof(char*))[0] = raw;
    return user;
}

void poolFree(void* ptr) {
    if (!ptr) return;
    char* user = static_cast<char*>(ptr);
    int c = reinterpret_cast<int*>(user - kHeader)[0];
    char* raw = reinterpret_cast<char**>(user - sizeof(char*))[0];
    if (c == kLarge) {
        ::operator delete(raw, std::align_val_t(kAlign));
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    b->next = pool().free[c];
    pool().free[c] = b;
}

}  // namespace

void useBulletMemoryPool() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Pool& p = pool();
    for (int i = 0; i < kReservedChunks; ++i) p.reserved[p.reservedLeft++] = static_cast<char*>(rawBlock(kChunk));
    btAlignedAllocSetCustomAligned(poolAlloc, poolFree);
}

}  // namespace gr
