#include "platform/tween_pool.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define VL_TWEEN_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_TWEEN_POOL 0
#endif
#endif
#ifndef VL_TWEEN_POOL
#define VL_TWEEN_POOL 1
#endif

namespace vl::detail {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32;  // blocks up to 512 bytes; larger ones use the heap
// Enough for the busiest scene's tweens at once; beyond that a list frees
// what comes back, so a burst does not keep its memory for ever.
constexpr int kKeep = 512;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::array<FreeBlock*, kClasses> head{};
    std::array<int, kClasses> count{};
    ~Lists();
};

// Set once the thread's lists are gone (a tween freed by a static's
// destructor after them): its block then goes to the heap. A plain bool has
// no destructor, so it can still be read then.
thread_local bool tListsGone = false;
thread_local Lists tLists;

Lists::~Lists() {
    tListsGone = true;
    for (FreeBlock* b : head)
        while (b) {
            FreeBlock* next = b->next;
            ::operator delete(b);
            b = next;
        }
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* TweenPool::Take(std::size_t bytes) {
    const std::size_t k = ClassOf(bytes);
    if (!VL_TWEEN_POOL || bytes == 0 || k >= kClasses || tListsGone) return ::operator new(bytes);
    Lists& l = tLists;
    if (FreeBlock* b = l.head[k]) {
        l.head[k] = b->next;
        --l.count[k];
        return b;
    }
    // Allocated at the class's full size, so that any block of the class fits
    // any request of it.
    return ::operator new((k + 1) * kGrain);
}

void TweenPool::Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t k = ClassOf(bytes);
    if (!VL_TWEEN_POOL || bytes == 0 || k >= kClasses || tListsGone) {
        ::operator delete(block);
        return;
    }
    Lists& l = tLists;
    if (l.count[k] >= kKeep) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = l.head[k];
    l.head[k] = b;
    ++l.count[k];
}

}  // namespace vl::detail
