/*
 * Runs started sequences, each as a task record that holds the root frame and the innermost frame
 * that waits. Start fills a record and resumes it at once; a wait comes back through Suspend,
 * which notes when the frame may go on, and the timed and end-of-frame passes resume what is due
 * in the order of starting. A stop that hits code still running is only flagged, then carried out
 * once that code returns. Records are reused, so a generation number tells whether a handle or an
 * order entry still names the same sequence.
 */
#include "engine/core/SequenceScheduler.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

/// Every frame of a running sequence is on the chain from the frame that waits up to the root.
Sequence::Handle LeafOf(const SequenceTask& task) { return Sequence::Handle::from_address(task.leaf.address()); }

// Rounds to whole microseconds: 0.25 s gives 250000. Zero, negative and NaN waits give 0, so the
// time they wait for is already reached.
int64_t SecondsToUs(float seconds)
{
    if (!(seconds > 0)) { // also NaN
        return 0;
    }
    const double us = static_cast<double>(seconds) * 1e6;
    // Beyond this the value nears the end of int64_t; half the maximum leaves room for adding the
    // clock's time without overflow.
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
    // A frame gets its task when it is started or awaited, so a set task means it has begun
    // already.
    if (sequence.handle().promise().task || sequence.handle().done()) {
        Log::Warning("StartSequence with a sequence that already ran ignored");
        return {};
    }
    if (!MayBegin(sequence.handle().promise())) {
        return {};
    }
    // Drops ended entries when no pass is walking the list by index. With 10 live sequences this
    // happens above 84 entries, so many short sequences between passes don't pile up.
    if (stepDepth_ == 0 && order_.size() > static_cast<size_t>(2 * liveCount_ + 64)) {
        CompactOrder();
    }
    SequenceTask& task = Allocate();
    task.root = std::move(sequence);
    task.owner = &owner;
    task.starter.task = &task;
    Link(task.starter, owner);
    task.root.handle().promise().task = &task;
    task.leaf = task.root.handle();
    ++liveCount_;
    order_.push_back({task.index, task.generation});
    // Taken before Resume: the sequence may end in its first run, which raises the record's
    // generation, and the returned handle must then report not running.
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

void SequenceScheduler::StopAll(Component& component)
{
    // Each turn takes the first link off the list, and what it stops takes its own links off: it ends.
    while (detail::SequenceLink* link = component.sequenceLinks_) {
        // Comes first because Release only sets a flag while the task runs; a link left in the
        // list would be found again and the loop would not end.
        Unlink(*link);
        if (link->task) { // a sequence it started
            link->task->scheduler->Release(*link->task);
            continue;
        }
        const auto frame = Sequence::Handle::from_address(link->frame.address());
        SequenceTask* task = frame.promise().task;
        if (!task) {
            // The link has just lost its component, so without this mark MayBegin would take the
            // frame for one that no component made.
            link->makerGone = true; // made and not begun: it never will
            continue;
        }
        task->scheduler->StopFrame(*task, frame);
    }
}

void SequenceScheduler::StopEverything()
{
    // Goes by index and reads the size each turn, since destroying a frame can run game code that
    // adds records.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->live) {
            Release(*tasks_[i]);
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const
{
    const SequenceTask* task = Resolve(handle.index_, handle.generation_);
    // A task that is flagged while its code still runs keeps its record until that code returns,
    // but already counts as ended.
    return task && !task->stopRequested && !task->finished;
}

// ---- Frame steps

void SequenceScheduler::RunTimedStep() { RunStep(false); }

void SequenceScheduler::RunEndOfFrameStep() { RunStep(true); }

void SequenceScheduler::RunStep(bool endOfFrame)
{
    // Counts passes inside passes; only the outermost one compacts, so no index or count of an
    // outer walk goes stale.
    ++stepDepth_;
    // Sequences started during the walk are appended and wait at least for the next pass.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask* task = Resolve(order_[i].index, order_[i].generation);
        if (task && IsDue(*task, endOfFrame)) {
            // Cleared before Resume, not after it, because the resumed code may set a new
            // condition with its next wait.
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
    // The leaf is empty while the sequence's own code runs, and firstFrame holds back a wait whose
    // time is reached but whose frame has not come.
    if (task.running || task.stopRequested || !task.leaf || clock_.frameCount < task.firstFrame) {
        return false;
    }
    using Kind = detail::SequenceWaitKind;
    // End-of-frame waits pass only in the end-of-frame pass, the other kinds only in the timed
    // one.
    if ((task.wait == Kind::EndOfFrame) != endOfFrame) {
        return false;
    }
    switch (task.wait) {
    case Kind::Seconds:
        if (!clock_.HasReached(task.wakeUs)) {
            return false;
        }
        break;
    case Kind::RealtimeSeconds:
        if (!clock_.HasReachedUnscaled(task.wakeUs)) {
            return false;
        }
        break;
    case Kind::EndOfFrame:
    case Kind::NextFrame:
    case Kind::Until: break;
    }
    // Tested before the condition is called, so a predicate doesn't read an object that is being
    // destroyed.
    if (!ChainMayResume(task)) {
        return false; // it goes with its object at the end of the frame
    }
    if (task.wait != Kind::Until) {
        return true;
    }
    // The condition is game code: it may stop its own sequence, which must then wait until it returns.
    task.running = true;
    const bool holds = !task.predicate || task.predicate();
    task.running = false;
    if (task.stopRequested) {
        Release(task);
        return false;
    }
    // The condition stopped a frame of its own chain. The parent has taken over with a new wait,
    // so the old answer no longer counts.
    if (task.framesStopped) {
        ApplyFrameStops(task);
        return false;
    }
    return holds;
}

// Checks the starter's object and the maker of each frame from the leaf up to the root, as any of
// them may be marked for destruction on its own.
bool SequenceScheduler::ChainMayResume(const SequenceTask& task)
{
    if (task.owner->sceneObject().isDestroying()) {
        return false;
    }
    for (auto frame = LeafOf(task); frame; frame = frame.promise().continuation) {
        const Component* maker = frame.promise().maker.component;
        if (maker && maker->sceneObject().isDestroying()) {
            return false;
        }
    }
    return true;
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
        // Stored as a point in time, not a countdown: 0.5 s asked for at 2000000 us wakes at
        // 2500000 us.
        task.wakeUs = clock_.timeUs + SecondsToUs(seconds);
        task.firstFrame = clock_.FirstFrameFor(FramePhase::Sequences);
        break;
    case Kind::RealtimeSeconds:
        task.wakeUs = clock_.unscaledTimeUs + SecondsToUs(seconds);
        task.firstFrame = clock_.FirstFrameFor(FramePhase::Sequences);
        break;
    case Kind::EndOfFrame: task.firstFrame = clock_.FirstFrameFor(FramePhase::EndOfFrame); break;
    // A wait made in frame 10 gets 11, so a pass still to come in frame 10 skips it.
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
    // Generation 0 names no sequence. For the rest, slot 3 with generation 5 becomes 6 when its
    // sequence ends, so an old handle (3, 5) finds nothing even after the slot is reused.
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
        // Each record has its own allocation, so references to it stay valid when a sequence
        // starts another one and this vector grows.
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
    // Emptied for the run; the next wait fills it through Suspend, perhaps with another frame of
    // the chain. One resume can pass through several nested frames before it returns.
    std::coroutine_handle<> leaf = std::exchange(task.leaf, {});
    task.running = true;
    leaf.resume();
    task.running = false;
    if (task.finished || task.stopRequested) {
        Release(task);
    } else if (task.framesStopped) {
        ApplyFrameStops(task);
    }
}

void SequenceScheduler::Release(SequenceTask& task)
{
    if (!task.live) {
        return;
    }
    // A frame must not be destroyed while it executes; Resume or IsDue calls Release again when
    // the code has returned.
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
    // Makes the handles and order entries of this run stale, and skips 0 on wrapping because 0
    // names no sequence.
    task.generation = task.generation == UINT32_MAX ? 1 : task.generation + 1;
    task.framesStopped = false;
    Unlink(task.starter);
    task.starter.task = nullptr;
    task.owner = nullptr;
    --liveCount_;
    freeTasks_.push_back(task.index);
}

void SequenceScheduler::StopFrame(SequenceTask& task, Sequence::Handle frame)
{
    // If the whole task is already stopping, this frame goes with it.
    if (!task.live || task.stopRequested) {
        return;
    }
    // Without its root there is no parent left to go on, so the whole task ends.
    if (frame == task.root.handle()) {
        Release(task);
    } else if (task.running) {
        frame.promise().stopRequested = true;
        task.framesStopped = true;
    } else {
        CutAt(task, frame);
    }
}

void SequenceScheduler::ApplyFrameStops(SequenceTask& task)
{
    task.framesStopped = false;
    // The outermost stopped frame goes, with everything it awaits; frames that ended meanwhile took their mark along.
    Sequence::Handle outermost;
    // Walks from the leaf to the root and overwrites the find, so the last match is the outermost.
    // With root A awaiting B awaiting C, and both B and C marked, B is cut and A goes on.
    for (auto frame = LeafOf(task); frame; frame = frame.promise().continuation) {
        if (frame.promise().stopRequested) {
            outermost = frame;
        }
    }
    if (!outermost) {
        return;
    }
    if (outermost == task.root.handle()) {
        Release(task);
    } else {
        CutAt(task, outermost);
    }
}

// Needs a nested frame of a task that is not running: a root has no holder and no parent to take
// over.
void SequenceScheduler::CutAt(SequenceTask& task, Sequence::Handle frame)
{
    // The frame's parent takes the wait over and goes on in the next sequence step; the frames go last, so
    // that game code run by their destructors finds the record consistent.
    Sequence::promise_type& promise = frame.promise();
    // Empties the awaiter's child in the parent, which is what makes the co_await give false.
    // Deeper frames are held by awaiters inside this one and go with it.
    Sequence frames = std::move(*promise.holder);
    std::function<bool()> predicate = std::move(task.predicate);
    task.predicate = nullptr;
    task.leaf = promise.continuation;
    task.wait = detail::SequenceWaitKind::NextFrame;
    task.firstFrame = clock_.FirstFrameFor(FramePhase::Sequences);
}

// ---- The components' lists

void SequenceScheduler::Link(detail::SequenceLink& link, Component& component)
{
    // Puts the link at the head of the list in constant time. It must not be in a list yet, as its
    // neighbours are overwritten.
    link.component = &component;
    link.previous = nullptr;
    link.next = component.sequenceLinks_;
    if (link.next) {
        link.next->previous = &link;
    }
    component.sequenceLinks_ = &link;
}

void SequenceScheduler::Unlink(detail::SequenceLink& link) noexcept
{
    // Lets a link be taken out twice: StopAll unlinks a starter before Release does so again.
    if (!link.component) {
        return;
    }
    if (link.previous) {
        link.previous->next = link.next;
    } else {
        // No previous link means this one is the head, so the component's own pointer moves on.
        link.component->sequenceLinks_ = link.next;
    }
    if (link.next) {
        link.next->previous = link.previous;
    }
    link.component = nullptr;
    link.previous = link.next = nullptr;
}

bool SequenceScheduler::MayBegin(const Sequence::promise_type& promise)
{
    const Component* maker = promise.maker.component;
    const SceneObject* object = maker ? maker->owner_ : nullptr;
    // A sequence that no component made may begin; one made by a component needs it attached to an
    // object that is active in the hierarchy and not being destroyed.
    const bool usable =
        !promise.maker.makerGone && (!maker || (object && object->activeInHierarchy() && !object->isDestroying()));
    if (!usable) {
        const std::string name = object ? object->name() : std::string("an object");
        Log::Warning("A sequence made by inactive or destroyed \"" + name + "\" does not begin");
    }
    return usable;
}

void SequenceScheduler::CompactOrder()
{
    size_t kept = 0;
    for (const Entry& entry : order_) {
        if (Resolve(entry.index, entry.generation)) {
            // Writes in place, never ahead of the entry being read, and keeps the order: A, ended,
            // B becomes A, B.
            order_[kept++] = entry;
        }
    }
    order_.resize(kept);
}

} // namespace engine
