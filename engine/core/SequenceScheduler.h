#pragma once
// Starts, resumes and stops the engine's timed sequences. Frames are destroyed the moment a sequence
// stops, except while it runs: then they go as soon as it suspends. Each component keeps a list of the
// sequences it started and the frames it made, so stopping its own costs nothing of anyone else's.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceTask.h"

namespace engine {

class Component;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Control
    /// Runs `sequence` at once up to its first wait. An empty or already started sequence is refused.
    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    /// Stops what `component` started and every frame it made (the sequences awaiting those go on).
    static void StopAll(Component& component);
    void StopEverything();
    bool IsRunning(SequenceHandle handle) const;

    // Frame steps
    /// Seconds, next-frame and condition waits that are due, in the order the sequences were started.
    void RunTimedStep();
    void RunEndOfFrameStep();

    // Called by the awaiters
    void Suspend(SequenceTask& task, std::coroutine_handle<> leaf, detail::SequenceWaitKind kind, float seconds);
    void SuspendUntil(SequenceTask& task, std::coroutine_handle<> leaf, std::function<bool()>&& predicate);

    int liveCount() const { return liveCount_; }

    // The components' lists (the promise and the task keep their links)
    static void Link(detail::SequenceLink& link, Component& component);
    static void Unlink(detail::SequenceLink& link) noexcept;
    /// A sequence made by a component begins only while its object is active; refusals are logged.
    static bool MayBegin(const Sequence::promise_type& promise);

private:
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    SequenceTask* Resolve(uint32_t index, uint32_t generation) const;
    SequenceTask& Allocate();
    void Resume(SequenceTask& task);
    void Release(SequenceTask& task);
    void StopFrame(SequenceTask& task, Sequence::Handle frame);
    void ApplyFrameStops(SequenceTask& task);
    void CutAt(SequenceTask& task, Sequence::Handle frame);
    static bool ChainMayResume(const SequenceTask& task);
    bool IsDue(SequenceTask& task, bool endOfFrame);
    void RunStep(bool endOfFrame);
    void CompactOrder();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<uint32_t> freeTasks_;
    std::vector<Entry> order_; ///< live tasks in start order (stale entries dropped lazily)
    int liveCount_ = 0;
    int stepDepth_ = 0;
};

} // namespace engine
