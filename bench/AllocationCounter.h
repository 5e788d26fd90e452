#pragma once
// Counts every heap allocation of the process, so a benchmark can report allocations per frame once warm.
// Include it in exactly one file of a benchmark executable: it replaces the global operator new and delete.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<int64_t> allocationCount{0};

inline int64_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }

} // namespace bench

void* operator new(std::size_t size)
{
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// g++ 12 takes our own malloc-backed new for the standard one and warns about free; the pair matches.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
#pragma GCC diagnostic pop
void operator delete[](void* block) noexcept { ::operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { ::operator delete(block); }
