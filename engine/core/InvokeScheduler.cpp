#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void InvokeScheduler::Add(Component& component, uint32_t handler, float seconds)
{
    const double us = seconds > 0 ? std::min(static_cast<double>(seconds) * 1e6, 9.0e18) : 0.0;
    // Even a call due now waits for the next frame's sequence step.
    const Entry entry{&component, handler, clock_.timeUs + std::llround(us), clock_.frameCount + 1, nextSerial_++};
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.serial < b.serial;
    });
    entries_.insert(at, entry);
    ++component.invokeCount_;
}

void InvokeScheduler::Cancel(Component& component, std::string_view name)
{
    if (component.invokeCount_ == 0) {
        return;
    }
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& entry = entries_[i];
        if (entry.component == &component && component.handlers_[entry.handler].name == name) {
            RemoveAt(i);
        }
    }
}

void InvokeScheduler::CancelAll(Component& component)
{
    if (component.invokeCount_ == 0) {
        return;
    }
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].component == &component) {
            RemoveAt(i);
        }
    }
}

bool InvokeScheduler::IsInvoking(const Component& component, std::string_view name) const
{
    if (component.invokeCount_ == 0) {
        return false;
    }
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.component == &component && component.handlers_[entry.handler].name == name;
    });
}

void InvokeScheduler::RunDue()
{
    // Each call may add or cancel others, so look again from the front after every call.
    for (bool fired = true; fired;) {
        fired = false;
        for (size_t i = 0; i < entries_.size() && clock_.HasReached(entries_[i].dueUs); ++i) {
            const Entry entry = entries_[i];
            if (entry.firstFrame > clock_.frameCount || entry.component->sceneObject().isDestroying()) {
                continue;
            }
            RemoveAt(i);
            if (!entry.component->handlers_[entry.handler].call(MessageArg{})) {
                Log::Warning("Invoke of \"" + entry.component->handlers_[entry.handler].name +
                             "\" needs an argument; call skipped");
            }
            fired = true;
            break;
        }
    }
}

void InvokeScheduler::RemoveAt(size_t index)
{
    --entries_[index].component->invokeCount_;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace engine
