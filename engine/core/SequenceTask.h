#pragma once
// The root record of one started sequence: it owns the root coroutine frame and says what the innermost
// frame of the chain waits for.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class SequenceScheduler;

class SequenceTask {
public:
    Sequence root;                  ///< owns the root frame; nested frames are owned by their parents
    Component* owner = nullptr;     ///< the component that started it
    detail::SequenceLink starter;   ///< in the owner's list
    SequenceScheduler* scheduler = nullptr;
    std::coroutine_handle<> leaf;   ///< the frame that waits
    detail::SequenceWaitKind wait = detail::SequenceWaitKind::NextFrame;
    int64_t wakeUs = 0;             ///< game time a Seconds wait ends; unscaled time for RealtimeSeconds
    int64_t firstFrame = 0;         ///< no resume before this frame
    std::function<bool()> predicate;
    uint32_t index = 0;             ///< slot in the scheduler
    uint32_t generation = 1;
    bool live = false;
    bool running = false;           ///< some frame of the chain is executing right now
    bool finished = false;          ///< the root ran off its end
    bool stopRequested = false;     ///< stopped while running: freed once it suspends
    bool framesStopped = false;     ///< a frame's maker went while running: that frame goes once it suspends
};

} // namespace engine
