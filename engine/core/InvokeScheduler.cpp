#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void InvokeScheduler::Add(Component& component, uint32_t handler, float seconds, bool unscaled)
{
    const double us = seconds > 0 ? std::min(static_cast<double>(seconds) * 1e6, 9.0e18) : 0.0;
    const int64_t now = unscaled ? clock_.unscaledTimeUs : clock_.timeUs;
    // Even a call due now waits for the next frame's sequence step.
    const Entry entry{&component, handler, now + std::llround(us), clock_.frameCount + 1, nextSerial_++};
    List& list = unscaled ? realtimeEntries_ : entries_;
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const Entry& a, const Entry& b) {
        return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.serial < b.serial;
    });
    list.insert(at, entry);
    ++component.invokeCount_;
}

void InvokeScheduler::Cancel(Component& component, std::string_view name)
{
    for (List* list : {&entries_, &realtimeEntries_}) {
        for (size_t i = list->size(); i-- > 0 && component.invokeCount_ > 0;) {
            const Entry& entry = (*list)[i];
            if (entry.component == &component && component.handlers_[entry.handler].name == name) {
                RemoveAt(*list, i);
            }
        }
    }
}

void InvokeScheduler::CancelAll(Component& component)
{
    for (List* list : {&entries_, &realtimeEntries_}) {
        for (size_t i = list->size(); i-- > 0 && component.invokeCount_ > 0;) {
            if ((*list)[i].component == &component) {
                RemoveAt(*list, i);
            }
        }
    }
}

bool InvokeScheduler::IsInvoking(const Component& component, std::string_view name) const
{
    if (component.invokeCount_ == 0) {
        return false;
    }
    auto pending = [&](const Entry& entry) {
        return entry.component == &component && component.handlers_[entry.handler].name == name;
    };
    return std::any_of(entries_.begin(), entries_.end(), pending) ||
           std::any_of(realtimeEntries_.begin(), realtimeEntries_.end(), pending);
}

void InvokeScheduler::RunDue()
{
    // Each call may add or cancel others, so look again from the front after every call.
    while (FireFirstDue(entries_, false) || FireFirstDue(realtimeEntries_, true)) {
    }
}

bool InvokeScheduler::FireFirstDue(List& list, bool unscaled)
{
    for (size_t i = 0; i < list.size() && clock_.HasReached(list[i].dueUs, unscaled); ++i) {
        const Entry entry = list[i];
        if (entry.firstFrame > clock_.frameCount || entry.component->sceneObject().isDestroying()) {
            continue;
        }
        RemoveAt(list, i);
        if (!entry.component->handlers_[entry.handler].call(MessageArg{})) {
            Log::Warning("Invoke of \"" + entry.component->handlers_[entry.handler].name +
                         "\" needs an argument; call skipped");
        }
        return true;
    }
    return false;
}

void InvokeScheduler::RemoveAt(List& list, size_t index)
{
    --list[index].component->invokeCount_;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace engine
