#pragma once
// The awaiters behind the waits of a Sequence. Each one records its wait on the running task (the root
// record the engine keeps per started sequence) and suspends; the engine resumes the waiting frame.
#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/Sequence.h"

namespace engine {

namespace detail {

enum class SequenceWaitKind { Seconds, RealtimeSeconds, EndOfFrame, NextFrame, Until };

/// Records that `leaf` (the innermost frame of `task`) waits; defined by the engine's scheduler.
void SequenceSuspend(SequenceTask* task, std::coroutine_handle<> leaf, SequenceWaitKind kind, float seconds);
void SequenceSuspendUntil(SequenceTask* task, std::coroutine_handle<> leaf, std::function<bool()>&& predicate);

/// One awaiter for the waits that carry nothing but a kind and maybe seconds.
struct SimpleWaitAwaiter {
    SequenceWaitKind kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const
    {
        SequenceSuspend(h.promise().task, h, kind, seconds);
    }
    void await_resume() const noexcept {}
};

/// A condition that already holds does not suspend at all.
struct WaitUntilAwaiter {
    std::function<bool()> predicate;

    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h)
    {
        SequenceSuspendUntil(h.promise().task, h, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

/// Whether a sequence made by a component may begin now: not when its maker is inactive or gone.
bool SequenceMayBegin(const Sequence::promise_type& promise);

/// Runs the nested sequence at once inside the parent's task; the parent resumes when it ends, or in the
/// next sequence step when its maker stops it (then the co_await gives false). The awaiter lives in the
/// parent's frame and owns the child, so destroying the parent destroys the child too.
struct NestedSequenceAwaiter {
    Sequence child;

    bool await_ready()
    {
        if (child && !SequenceMayBegin(child.handle().promise())) {
            child = Sequence(); // made by an object that is off or gone: it does not run
        }
        return !child;
    }
#ifdef __EMSCRIPTEN__
    // No wasm tail calls in older phone browsers: the child starts from here, and this awaiter (which the
    // child's end may already have destroyed with the parent) is not touched after that.
    void await_suspend(std::coroutine_handle<Sequence::promise_type> parent) noexcept
    {
        ResumeHandedOff(Adopt(parent));
    }
#else
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Sequence::promise_type> parent) noexcept
    {
        return Adopt(parent);
    }
#endif
    /// Makes the child part of the parent's task, resuming the parent when it ends.
    Sequence::Handle Adopt(std::coroutine_handle<Sequence::promise_type> parent) noexcept
    {
        Sequence::promise_type& promise = child.handle().promise();
        promise.task = parent.promise().task;
        promise.continuation = parent;
        promise.holder = &child;
        return child.handle();
    }
    /// True when the awaited sequence ran to its end.
    bool await_resume() const noexcept { return static_cast<bool>(child); }
};

} // namespace detail

inline auto Sequence::promise_type::await_transform(WaitForSeconds wait)
{
    return detail::SimpleWaitAwaiter{detail::SequenceWaitKind::Seconds, wait.seconds};
}

inline auto Sequence::promise_type::await_transform(WaitForSecondsRealtime wait)
{
    return detail::SimpleWaitAwaiter{detail::SequenceWaitKind::RealtimeSeconds, wait.seconds};
}

inline auto Sequence::promise_type::await_transform(WaitForEndOfFrame)
{
    return detail::SimpleWaitAwaiter{detail::SequenceWaitKind::EndOfFrame, 0};
}

inline auto Sequence::promise_type::await_transform(NextFrame)
{
    return detail::SimpleWaitAwaiter{detail::SequenceWaitKind::NextFrame, 0};
}

inline auto Sequence::promise_type::await_transform(WaitUntil wait)
{
    return detail::WaitUntilAwaiter{std::move(wait.predicate)};
}

inline auto Sequence::promise_type::await_transform(Sequence&& nested)
{
    return detail::NestedSequenceAwaiter{std::move(nested)};
}

} // namespace engine
