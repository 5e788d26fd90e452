#pragma once
// Timed sequences: C++20 coroutines that wait on game seconds, real seconds, the end of the frame, the
// next frame, a condition, or another sequence.
//
// Who a sequence belongs to: the component that started it (Component::StartSequence), and, frame by
// frame, the component that made it: a member coroutine of a component (or a coroutine whose first
// parameter is a component) is made by that component, because that is whose fields it reads. A frame
// stops when the object of either is deactivated or destroyed, or its scene ends. A frame stopped under
// a sequence that awaits it (`co_await other->Blink()`) lets that sequence go on in the next sequence
// step, the co_await giving false; a sequence made by an inactive object never begins.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class SequenceTask;

namespace detail {
/// Called when a root sequence runs off its end: its task frees it once the resume returns.
void SequenceRootEnded(SequenceTask* task) noexcept;
#ifdef __EMSCRIPTEN__
/// Resumes `frame` from another frame's hand-off. Out of line on purpose: a resume the compiler sees just
/// before a suspension becomes a wasm tail call, which older phone browsers lack.
void ResumeHandedOff(std::coroutine_handle<> frame) noexcept;
#endif

/// One entry of a component's list of the sequences it takes part in: as the one that started a sequence
/// (the link of its task) or as the maker of one of its frames (the link of that frame).
struct SequenceLink {
    Component* component = nullptr; ///< whose list it is in; null when in none
    SequenceLink* previous = nullptr;
    SequenceLink* next = nullptr;
    SequenceTask* task = nullptr;   ///< a starter's link: the task it started
    std::coroutine_handle<> frame;  ///< a maker's link: the frame it made
    bool makerGone = false;         ///< the maker stopped before the frame began: it never will
};
void LinkSequenceMaker(SequenceLink& link, Component& maker);
void UnlinkSequence(SequenceLink& link) noexcept;

/// A component class, complete where the coroutine is written (a parameter of a type only declared there
/// cannot be one that made the sequence, as far as anyone there can tell).
template <class T, class = void>
struct IsComponent : std::false_type {};
template <class T>
struct IsComponent<T, std::void_t<decltype(sizeof(T))>> : std::is_base_of<Component, T> {};
} // namespace detail

/// Waits this many seconds of game time (scaled: at time scale 0 it never ends).
struct WaitForSeconds {
    float seconds;
};
/// Waits this many seconds of real time (unscaled: it ends while the time scale is 0, say behind a pause
/// menu). Resumes in the sequence step, like WaitForSeconds.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Resumes after the frame has been drawn.
struct WaitForEndOfFrame {};
/// Resumes in the sequence step of the next frame.
struct NextFrame {};
/// Resumes in the first sequence step (this frame's included) in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};

/// A coroutine returning Sequence is a timed sequence. It is lazy: nothing runs until it is started with
/// Component::StartSequence (which runs it at once up to its first wait) or awaited by another sequence.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;                         ///< the running root this frame belongs to
        std::coroutine_handle<promise_type> continuation;     ///< the awaiting parent, if nested
        Sequence* holder = nullptr;                           ///< the parent's hold on this frame, if nested
        detail::SequenceLink maker;                           ///< in the maker's list, if a component made it
        bool stopRequested = false;                           ///< its maker went while the chain was running

        promise_type() = default;
        /// A member coroutine gets its object first; a component there (or a pointer to one) made it.
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...)
        {
            using Plain = std::remove_cvref_t<First>;
            if constexpr (std::is_pointer_v<Plain>) {
                using Pointee = std::remove_cv_t<std::remove_pointer_t<Plain>>;
                if constexpr (detail::IsComponent<Pointee>::value) {
                    if (first) {
                        detail::LinkSequenceMaker(maker, const_cast<Pointee&>(*first));
                    }
                }
            } else if constexpr (detail::IsComponent<Plain>::value) {
                detail::LinkSequenceMaker(maker, const_cast<Plain&>(first));
            }
        }
        ~promise_type()
        {
            if (maker.component) {
                detail::UnlinkSequence(maker);
            }
        }
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;

        Sequence get_return_object()
        {
            maker.frame = Handle::from_promise(*this);
            return Sequence(Handle::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                // A nested sequence hands control straight back to its parent; a root one tells its task.
#ifdef __EMSCRIPTEN__
                // Older phone browsers have no wasm tail calls, which a returned handle needs: the parent
                // resumes from here instead (nothing of this frame is touched after that).
                void await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    promise_type& promise = h.promise();
                    if (promise.continuation) {
                        detail::ResumeHandedOff(promise.continuation);
                        return;
                    }
                    detail::SequenceRootEnded(promise.task);
                }
#else
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    promise_type& promise = h.promise();
                    if (promise.continuation) {
                        return promise.continuation;
                    }
                    detail::SequenceRootEnded(promise.task);
                    return std::noop_coroutine();
                }
#endif
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // The waits a sequence may co_await.
        auto await_transform(WaitForSeconds wait);
        auto await_transform(WaitForSecondsRealtime wait);
        auto await_transform(WaitForEndOfFrame wait);
        auto await_transform(NextFrame wait);
        auto await_transform(WaitUntil wait);
        auto await_transform(Sequence&& nested);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a started sequence. Stays valid to ask after the sequence ended (it then reports not running).
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    bool IsRunning() const;
    /// Stops the sequence where it waits; its frames are destroyed at once. Stopping an ended one does nothing.
    void Stop() const;
    explicit operator bool() const { return generation_ != 0; }
    bool operator==(const SequenceHandle&) const = default;

private:
    friend class SequenceScheduler;
    uint32_t index_ = 0;
    uint32_t generation_ = 0; ///< 0: names no sequence
};

} // namespace engine

#include "engine/core/SequenceAwaiters.h"
