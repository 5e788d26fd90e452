#include "engine/core/SequenceScheduler.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

int64_t SecondsToUs(float seconds)
{
    if (!(seconds > 0)) { // also NaN
        return 0;
    }
    const double us = static_cast<double>(seconds) * 1e6;
    if (us >= 9.0e18) {
        return std::numeric_limits<int64_t>::max() / 2;
    }
    return std::llround(us);
}

} // namespace

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

// ---- Control

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence)
{
    if (!sequence) {
        Log::Warning("StartSequence with an empty sequence ignored");
        return {};
    }
    if (sequence.handle().promise().task || sequence.handle().done()) {
        Log::Warning("StartSequence with a sequence that already ran ignored");
        return {};
    }
    if (stepDepth_ == 0 && order_.size() > static_cast<size_t>(2 * liveCount_ + 64)) {
        CompactOrder();
    }
    SequenceTask& task = Allocate();
    task.root = std::move(sequence);
    task.owner = &owner;
    task.root.handle().promise().task = &task;
    task.leaf = task.root.handle();
    ++owner.sequenceCount_;
    ++liveCount_;
    order_.push_back({task.index, task.generation});
    const SequenceHandle handle(task.index, task.generation);
    Resume(task);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle)
{
    if (SequenceTask* task = Resolve(handle.index_, handle.generation_)) {
        Release(*task);
    }
}

void SequenceScheduler::StopAll(Component& owner)
{
    if (owner.sequenceCount_ == 0) {
        return;
    }
    for (size_t i = 0; i < order_.size(); ++i) {
        SequenceTask* task = Resolve(order_[i].index, order_[i].generation);
        if (task && task->owner == &owner) {
            Release(*task);
        }
    }
}

void SequenceScheduler::StopEverything()
{
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->live) {
            Release(*tasks_[i]);
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const
{
    const SequenceTask* task = Resolve(handle.index_, handle.generation_);
    return task && !task->stopRequested && !task->finished;
}

// ---- Frame steps

void SequenceScheduler::RunTimedStep() { RunStep(false); }

void SequenceScheduler::RunEndOfFrameStep() { RunStep(true); }

void SequenceScheduler::RunStep(bool endOfFrame)
{
    ++stepDepth_;
    // Sequences started during the walk are appended and wait at least for the next pass.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask* task = Resolve(order_[i].index, order_[i].generation);
        if (task && IsDue(*task, endOfFrame)) {
            task->predicate = nullptr;
            Resume(*task);
        }
    }
    --stepDepth_;
    if (stepDepth_ == 0) {
        CompactOrder();
    }
}

bool SequenceScheduler::IsDue(SequenceTask& task, bool endOfFrame)
{
    if (task.running || task.stopRequested || !task.leaf || clock_.frameCount < task.firstFrame) {
        return false;
    }
    if (task.owner->sceneObject().isDestroying()) {
        return false; // it goes with its object at the end of the frame
    }
    using Kind = detail::SequenceWaitKind;
    if ((task.wait == Kind::EndOfFrame) != endOfFrame) {
        return false;
    }
    switch (task.wait) {
    case Kind::Seconds: return clock_.HasReached(task.wakeUs);
    case Kind::RealtimeSeconds: return clock_.HasReachedUnscaled(task.wakeUs);
    case Kind::EndOfFrame:
    case Kind::NextFrame: return true;
    case Kind::Until: break;
    }
    // The condition is game code: it may stop its own sequence, which must then wait until it returns.
    task.running = true;
    const bool holds = !task.predicate || task.predicate();
    task.running = false;
    if (task.stopRequested) {
        Release(task);
        return false;
    }
    return holds;
}

// ---- Awaiters

void SequenceScheduler::Suspend(SequenceTask& task, std::coroutine_handle<> leaf, detail::SequenceWaitKind kind,
                                float seconds)
{
    using Kind = detail::SequenceWaitKind;
    task.leaf = leaf;
    task.wait = kind;
    switch (kind) {
    case Kind::Seconds:
        task.wakeUs = clock_.timeUs + SecondsToUs(seconds);
        task.firstFrame = clock_.FirstFrameFor(FramePhase::Sequences);
        break;
    case Kind::RealtimeSeconds:
        task.wakeUs = clock_.unscaledTimeUs + SecondsToUs(seconds);
        task.firstFrame = clock_.FirstFrameFor(FramePhase::Sequences);
        break;
    case Kind::EndOfFrame: task.firstFrame = clock_.FirstFrameFor(FramePhase::EndOfFrame); break;
    case Kind::NextFrame: task.firstFrame = clock_.frameCount + 1; break;
    case Kind::Until: task.firstFrame = clock_.FirstFrameFor(FramePhase::Sequences); break;
    }
}

void SequenceScheduler::SuspendUntil(SequenceTask& task, std::coroutine_handle<> leaf,
                                     std::function<bool()>&& predicate)
{
    Suspend(task, leaf, detail::SequenceWaitKind::Until, 0);
    task.predicate = std::move(predicate);
}

// ---- Records

SequenceTask* SequenceScheduler::Resolve(uint32_t index, uint32_t generation) const
{
    if (generation == 0 || index >= tasks_.size()) {
        return nullptr;
    }
    SequenceTask* task = tasks_[index].get();
    return task->live && task->generation == generation ? task : nullptr;
}

SequenceTask& SequenceScheduler::Allocate()
{
    uint32_t index;
    if (!freeTasks_.empty()) {
        index = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        index = static_cast<uint32_t>(tasks_.size());
        tasks_.push_back(std::make_unique<SequenceTask>());
        tasks_.back()->index = index;
    }
    SequenceTask& task = *tasks_[index];
    task.scheduler = this;
    task.live = true;
    task.running = false;
    task.finished = false;
    task.stopRequested = false;
    task.firstFrame = 0;
    return task;
}

void SequenceScheduler::Resume(SequenceTask& task)
{
    std::coroutine_handle<> leaf = std::exchange(task.leaf, {});
    task.running = true;
    leaf.resume();
    task.running = false;
    if (task.finished || task.stopRequested) {
        Release(task);
    }
}

void SequenceScheduler::Release(SequenceTask& task)
{
    if (!task.live) {
        return;
    }
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    // Free the record first and destroy the frames last, so that game code run by their destructors
    // finds the scheduler consistent.
    Sequence frames = std::move(task.root);
    std::function<bool()> predicate = std::move(task.predicate);
    task.predicate = nullptr;
    task.live = false;
    task.leaf = {};
    task.generation = task.generation == UINT32_MAX ? 1 : task.generation + 1;
    --task.owner->sequenceCount_;
    task.owner = nullptr;
    --liveCount_;
    freeTasks_.push_back(task.index);
}

void SequenceScheduler::CompactOrder()
{
    size_t kept = 0;
    for (const Entry& entry : order_) {
        if (Resolve(entry.index, entry.generation)) {
            order_[kept++] = entry;
        }
    }
    order_.resize(kept);
}

} // namespace engine
