#pragma once
// Memory for tweens and timed calls, kept for the next one. A fight makes
// and ends dozens of them a second, each one block (the tween and its shared
// count together); the blocks of a size go back on a list of their own
// instead of to the heap. Each thread keeps its own lists, and a block may
// be given back on another thread than the one it came from.
//
// The address sanitizer build hands every block straight to the heap, so a
// tween touched after its end is still caught.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace vl::detail {

class TweenPool {
  public:
    // A block of at least `bytes`, aligned for any object up to the default
    // new alignment.
    static void* Take(std::size_t bytes);
    // A block from Take(bytes) back for reuse.
    static void Give(void* block, std::size_t bytes) noexcept;
};

// The allocator that allocate_shared is given for the tween cores.
template <class T>
struct TweenAllocator {
    using value_type = T;
    TweenAllocator() = default;
    template <class U>
    TweenAllocator(const TweenAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(TweenPool::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { TweenPool::Give(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const TweenAllocator&, const TweenAllocator<U>&) noexcept {
        return true;
    }
};

// A new tween core in a pooled block.
template <class Core, class... Args>
std::shared_ptr<Core> MakeCore(Args&&... args) {
    return std::allocate_shared<Core>(TweenAllocator<Core>{}, std::forward<Args>(args)...);
}

}  // namespace vl::detail
