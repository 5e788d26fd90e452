/*
 * Ties coroutine frames and the handles game code keeps to the sequence scheduler. A Sequence owns
 * its frame and destroys it when dropped, a SequenceHandle reaches the scheduler through the
 * current engine, and the detail functions pass on the calls of promises and awaiters, the waits
 * by way of the scheduler noted in the task.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/World.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    // Without this test a self-move would destroy the very frame it is meant to keep.
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    if (handle_) {
        handle_.destroy();
    }
}

bool SequenceHandle::IsRunning() const
{
    // With no current engine the sequence counts as not running.
    Engine* engine = Engine::TryCurrent();
    return engine && engine->world().sequences().IsRunning(*this);
}

void SequenceHandle::Stop() const
{
    if (Engine* engine = Engine::TryCurrent()) {
        engine->world().sequences().Stop(*this);
    }
}

namespace detail {

void LinkSequenceMaker(SequenceLink& link, Component& maker) { SequenceScheduler::Link(link, maker); }

void UnlinkSequence(SequenceLink& link) noexcept { SequenceScheduler::Unlink(link); }

bool SequenceMayBegin(const Sequence::promise_type& promise) { return SequenceScheduler::MayBegin(promise); }

void SequenceRootEnded(SequenceTask* task) noexcept
{
    // Sets only a flag, because the frame is still inside its own resume here; the scheduler's
    // Resume releases the task after that returns.
    if (task) {
        task->finished = true;
    }
}

#ifdef __EMSCRIPTEN__
void ResumeHandedOff(std::coroutine_handle<> frame) noexcept { frame.resume(); }
#endif

void SequenceSuspend(SequenceTask* task, std::coroutine_handle<> leaf, SequenceWaitKind kind, float seconds)
{
    if (!task || !task->scheduler) {
        Log::Error("A sequence waited without being started by a component; it will never resume");
        return;
    }
    task->scheduler->Suspend(*task, leaf, kind, seconds);
}

void SequenceSuspendUntil(SequenceTask* task, std::coroutine_handle<> leaf, std::function<bool()>&& predicate)
{
    if (!task || !task->scheduler) {
        Log::Error("A sequence waited without being started by a component; it will never resume");
        return;
    }
    task->scheduler->SuspendUntil(*task, leaf, std::move(predicate));
}

} // namespace detail

} // namespace engine
