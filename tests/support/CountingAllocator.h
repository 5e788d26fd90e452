#pragma once
// Counts the allocations made through operator new while counting is on, so a test can show that a warm
// frame (or a pooled object's use) allocates nothing. Include it in exactly one file of a test binary: it
// replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {

inline std::atomic<bool> countingAllocations{false};
inline std::atomic<int> allocationCount{0};

/// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope()
    {
        allocationCount = 0;
        countingAllocations = true;
    }
    ~AllocationScope() { countingAllocations = false; }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    int count() const { return allocationCount.load(); }
};

} // namespace test_support

// The replacement pair is malloc and free on both sides, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (test_support::countingAllocations) {
        ++test_support::allocationCount;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
