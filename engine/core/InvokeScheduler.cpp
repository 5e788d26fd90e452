/*
 * Turns delays into heap entries and calls the named handlers once their time is reached. A
 * pending call lives in two places: a slot in calls_, linked into its component's list, and a Due
 * entry in one clock's heap. The serial ties the two together, so freeing or reusing a slot makes
 * its old heap entry stale without searching the heap. staleCount_ covers both heaps and has to
 * follow every slot freed and every stale entry removed.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

/// The heap's order, inverted for std::push_heap (a max-heap): the earliest due, then the first asked, on top.
bool Later(const auto& a, const auto& b) { return a.dueUs != b.dueUs ? a.dueUs > b.dueUs : a.serial > b.serial; }

} // namespace

void InvokeScheduler::Add(Component& component, uint32_t handler, float seconds, bool unscaled)
{
    // Negative and NaN delays become 0. The cap keeps the product within int64_t for llround; 0.25
    // s gives 250000.
    const double us = seconds > 0 ? std::min(static_cast<double>(seconds) * 1e6, 9.0e18) : 0.0;
    const int64_t now = unscaled ? clock_.unscaledTimeUs : clock_.timeUs;
    uint32_t index;
    if (!freeCalls_.empty()) {
        index = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        index = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots. The new call becomes the head of
    // its component's list.
    Call& call = calls_[index];
    // Even a call due now waits for the next frame's sequence step.
    call = {&component, nextSerial_++, clock_.frameCount + 1, handler, kNone, component.invokeHead_};
    if (call.next != kNone) {
        calls_[call.next].previous = index;
    }
    component.invokeHead_ = index;
    ++component.invokeCount_;
    ++liveCount_;
    Heap& heap = unscaled ? realtimeHeap_ : heap_;
    heap.push_back({now + std::llround(us), call.serial, index});
    std::push_heap(heap.begin(), heap.end(), Later<Due, Due>);
}

void InvokeScheduler::Cancel(Component& component, std::string_view name)
{
    for (uint32_t at = component.invokeHead_; at != kNone;) {
        // Read before Free, which resets the slot and its links.
        const uint32_t next = calls_[at].next;
        if (component.handlers_[calls_[at].handler].name == name) {
            Free(at);
        }
        at = next;
    }
}

void InvokeScheduler::CancelAll(Component& component)
{
    while (component.invokeHead_ != kNone) {
        Free(component.invokeHead_);
    }
}

bool InvokeScheduler::IsInvoking(const Component& component, std::string_view name) const
{
    for (uint32_t at = component.invokeHead_; at != kNone; at = calls_[at].next) {
        if (component.handlers_[calls_[at].handler].name == name) {
            return true;
        }
    }
    return false;
}

void InvokeScheduler::RunDue()
{
    // With 10 live calls, the sweep starts at 75 stale entries.
    if (staleCount_ > static_cast<size_t>(liveCount_) + 64) {
        DropStale();
    }
    FireDue(heap_, false);
    FireDue(realtimeHeap_, true);
}

void InvokeScheduler::FireDue(Heap& heap, bool unscaled)
{
    // Each call may add or cancel others: the heap is read afresh after every call. Calls added now are
    // not callable before the next frame, so they are held back with the rest.
    heldBack_.clear();
    while (!heap.empty()) {
        const Due due = heap.front();
        // A stale entry on top is removed even before its time; a current one that is not yet due
        // ends the loop, since the rest are due no earlier.
        if (IsCurrent(due) && !clock_.HasReached(due.dueUs, unscaled)) {
            break;
        }
        std::pop_heap(heap.begin(), heap.end(), Later<Due, Due>);
        heap.pop_back();
        if (!IsCurrent(due)) {
            --staleCount_;
            continue;
        }
        // Copied because Free clears the slot and the handler may grow calls_.
        const Call call = calls_[due.call];
        if (call.firstFrame > clock_.frameCount || call.component->sceneObject().isDestroying()) {
            heldBack_.push_back(due);
            continue;
        }
        // Freed before the handler runs, so IsInvoking no longer counts this call and the handler
        // can ask for it again.
        Free(due.call);
        --staleCount_; // its entry is already off the heap
        if (!call.component->handlers_[call.handler].call(MessageArg{})) {
            Log::Warning("Invoke of \"" + call.component->handlers_[call.handler].name +
                         "\" needs an argument; call skipped");
        }
    }
    // Put back only after the loop; otherwise they would return to the top and the loop would not
    // end.
    for (const Due& due : heldBack_) {
        heap.push_back(due);
        std::push_heap(heap.begin(), heap.end(), Later<Due, Due>);
    }
}

void InvokeScheduler::Free(uint32_t index)
{
    Call& call = calls_[index];
    Component& component = *call.component;
    if (call.previous != kNone) {
        calls_[call.previous].next = call.next;
    } else {
        component.invokeHead_ = call.next;
    }
    if (call.next != kNone) {
        calls_[call.next].previous = call.previous;
    }
    --component.invokeCount_;
    --liveCount_;
    ++staleCount_;
    // Serial 0 matches no heap entry, because serials start at 1.
    call = Call{};
    freeCalls_.push_back(index);
}

void InvokeScheduler::DropStale()
{
    for (Heap* heap : {&heap_, &realtimeHeap_}) {
        std::erase_if(*heap, [this](const Due& due) { return !IsCurrent(due); });
        // Erasing from the middle breaks the heap order, so it is rebuilt.
        std::make_heap(heap->begin(), heap->end(), Later<Due, Due>);
    }
    staleCount_ = 0;
}

} // namespace engine
