/*
 * Connects a component to the current world's schedulers for sequences and delayed calls, and
 * keeps its table of named handlers. Handlers are registered first; Receive then runs one at once,
 * while Invoke looks the name up and hands its index to the scheduler. Without a current world,
 * starting a sequence or delayed call logs an error, whereas cancelling delayed calls quietly does
 * nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component()
{
    // The world stops these before it frees an object; this covers a component freed any other way, and
    // leaves no sequence made by it (and still held by someone) pointing here.
    if (sequenceLinks_) {
        // Static, so unlike the delayed calls below it works even when no engine is current.
        SequenceScheduler::StopAll(*this);
    }
    if (invokeCount_ > 0) {
        if (World* world = CurrentWorld()) {
            world->invokes().CancelAll(*this);
        }
    }
}

Transform& Component::transform() const { return owner_->transform(); }

// ---- Enabled state

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is already set here, so the world sees the new value; without an owner only the
    // flag changes.
    if (World* world = owner_ ? CurrentWorld() : nullptr) {
        world->ComponentEnabledChanged(*this);
    }
}

// A component without an owner counts as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// ---- Timed sequences

SequenceHandle Component::StartSequence(Sequence sequence)
{
    World* world = CurrentWorld();
    if (!world || !owner_) {
        Log::Error("StartSequence with no engine running");
        return {};
    }
    // Stricter than Invoke, which accepts an inactive object; here the caller gets an empty handle
    // and nothing is scheduled.
    if (!owner_->activeInHierarchy() || owner_->isDestroying()) {
        Log::Warning("StartSequence on inactive or destroyed object \"" + owner_->name() + "\" ignored");
        return {};
    }
    return world->sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { handle.Stop(); }

void Component::StopAllSequences()
{
    if (World* world = CurrentWorld()) {
        world->sequences().StopAll(*this);
    }
}

// ---- Calls by name

void Component::AddHandler(std::string name, std::function<bool(const MessageArg&)> call)
{
    // Registering a name again replaces its call in place. Entries are not reordered here, so an
    // index already given to the scheduler still names the same handler.
    for (Handler& handler : handlers_) {
        if (handler.name == name) {
            handler.call = std::move(call);
            return;
        }
    }
    handlers_.push_back({std::move(name), std::move(call)});
}

void Component::Invoke(std::string_view name, float seconds) { InvokeOn(name, seconds, false); }

void Component::InvokeRealtime(std::string_view name, float seconds) { InvokeOn(name, seconds, true); }

void Component::InvokeOn(std::string_view name, float seconds, bool unscaled)
{
    World* world = CurrentWorld();
    if (!world || !owner_) {
        Log::Error("Invoke with no engine running");
        return;
    }
    if (owner_->isDestroying()) {
        return; // the call would be cancelled with the object anyway
    }
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].name == name) {
            world->invokes().Add(*this, static_cast<uint32_t>(i), seconds, unscaled);
            return;
        }
    }
    Log::Warning("Invoke: \"" + owner_->name() + "\" has no call named \"" + std::string(name) + "\"");
}

void Component::CancelInvoke(std::string_view name)
{
    if (World* world = CurrentWorld()) {
        world->invokes().Cancel(*this, name);
    }
}

void Component::CancelInvoke()
{
    if (World* world = CurrentWorld()) {
        world->invokes().CancelAll(*this);
    }
}

bool Component::IsInvoking(std::string_view name) const
{
    World* world = CurrentWorld();
    return world && world->invokes().IsInvoking(*this, name);
}

bool Component::Receive(std::string_view name, const MessageArg& arg)
{
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].name != name) {
            continue;
        }
        // False means the argument held another kind: kinds are not converted, so a bool sent to
        // an int handler is skipped.
        if (handlers_[i].call(arg)) {
            return true;
        }
        Log::Warning("Message \"" + std::string(name) + "\" to \"" + (owner_ ? owner_->name() : std::string()) +
                     "\" carries an argument of another kind; skipped");
        return false;
    }
    // Same result as a misfit, but without a log line; Answers tells the two apart.
    return false;
}

bool Component::Answers(std::string_view name) const
{
    for (const Handler& handler : handlers_) {
        if (handler.name == name) {
            return true;
        }
    }
    return false;
}

} // namespace engine
