#pragma once
// Delayed calls by name (Component::Invoke on game time, Component::InvokeRealtime on unscaled time), fired
// in the sequence step in the order they fall due on their clock (ties in the order they were asked for);
// of the calls due in one step, those on game time go first.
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

private:
    struct Entry {
        Component* component;
        uint32_t handler;
        int64_t dueUs;
        int64_t firstFrame;
        uint64_t serial;
    };
    /// One list per clock, each sorted by (dueUs, serial): due times on different clocks do not compare.
    using List = std::vector<Entry>;
    bool FireFirstDue(List& list, bool unscaled);
    void RemoveAt(List& list, size_t index);

    const FrameClock& clock_;
    List entries_;         ///< game time
    List realtimeEntries_; ///< unscaled time
    uint64_t nextSerial_ = 1;
};

} // namespace engine
