#pragma once
// Delayed calls by name (Component::Invoke): due on game time, fired in the sequence step, in the order
// they fall due (ties in the order they were asked for).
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
    void Add(Component& component, uint32_t handler, float seconds);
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
    void RemoveAt(size_t index);

    const FrameClock& clock_;
    std::vector<Entry> entries_; ///< sorted by (dueUs, serial)
    uint64_t nextSerial_ = 1;
};

} // namespace engine
