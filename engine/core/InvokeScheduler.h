#pragma once
// Delayed calls by name (Component::Invoke on game time, Component::InvokeRealtime on unscaled time), fired
// in the sequence step in the order they fall due on their clock (ties in the order they were asked for);
// of the calls due in one step, those on game time go first.
//
// Each clock keeps a heap of due times; each component keeps a list of its own pending calls, so
// cancelling a component's calls (its object destroyed) costs only those calls. A cancelled call leaves a
// stale entry in its heap, dropped when it comes up or when the stale ones outnumber the live ones.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"

namespace engine {

class Component;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const FrameClock& clock) : clock_(clock) {}

    /// `handler` indexes the component's table of names; it is checked again when the call falls due.
    /// `unscaled`: the delay runs on the unscaled clock, so it ends while the time scale is 0.
    void Add(Component& component, uint32_t handler, float seconds, bool unscaled = false);
    void Cancel(Component& component, std::string_view name);
    void CancelAll(Component& component);
    bool IsInvoking(const Component& component, std::string_view name) const;
    void RunDue();

    /// Pending calls (tests, benchmarks).
    int pendingCount() const { return liveCount_; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    /// One pending call; its place in `calls_` stays put while it waits.
    struct Call {
        Component* component = nullptr;
        uint64_t serial = 0; ///< order of asking; 0 while the place is free
        int64_t firstFrame = 0;
        uint32_t handler = 0;
        uint32_t previous = kNone; ///< the component's list
        uint32_t next = kNone;
    };
    struct Due {
        int64_t dueUs;
        uint64_t serial;
        uint32_t call;
    };
    /// A min-heap by (dueUs, serial), one per clock: due times on different clocks do not compare.
    using Heap = std::vector<Due>;

    void FireDue(Heap& heap, bool unscaled);
    bool IsCurrent(const Due& due) const { return calls_[due.call].serial == due.serial; }
    void Free(uint32_t call);
    void DropStale();

    const FrameClock& clock_;
    std::vector<Call> calls_;
    std::vector<uint32_t> freeCalls_;
    Heap heap_;         ///< game time
    Heap realtimeHeap_; ///< unscaled time
    Heap heldBack_;     ///< due but not callable in this step
    uint64_t nextSerial_ = 1;
    int liveCount_ = 0;
    size_t staleCount_ = 0;
};

} // namespace engine
