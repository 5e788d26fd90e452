#pragma once
// The base of every behaviour that lives on a scene object.
//
// Lifecycle, in this fixed order (tested in tests/engine/core/LifecycleTest.cpp):
//   Awake      once, when the object is first active in the hierarchy: at creation of an active object
//              (after its template or scene builder has returned), else at its first activation;
//   OnEnable   after Awake, and each time the component becomes active and enabled again;
//   Start      once, in the Start step of the first frame that begins while it is active and enabled,
//              always before its first Update;
//   Update / LateUpdate   every frame while active and enabled; a component enabled (or whose object was
//              activated) during this frame's Update, sequence or LateUpdate step waits for the next frame,
//              so it never answers the same key press as the component that switched it on;
//   OnDisable  when the object leaves the hierarchy's active state or the component is disabled;
//   OnDestroy  at the deferred destroy at the end of the frame (after OnDisable), only if Awake ran.
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Message.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class World;
class WorldExtension;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Lifecycle hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The base Update and LateUpdate do nothing and take a component that does not override them out of
    /// that walk of the frame, so thousands of hookless components cost nothing; an override need not
    /// (and should not) call them.
    virtual void Update() { walksUpdate_ = false; }
    virtual void LateUpdate() { walksLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A trigger collider of this object began to touch `other` (called on both sides, once per new contact).
    virtual void OnTriggerEnter(Collider2D& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    /// The drawing surface changed size (a window resized, maximised or made full screen, a phone turned):
    /// called on every component of every active object, before the UI takes the frame's input, so a
    /// layout fitted here is the one touches and clicks meet.
    virtual void OnScreenResize() {}

    // Owner
    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;

    // Enabled state
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed sequences: run at once up to the first wait; stop with the object's deactivation or destruction
    // (and a sequence another component made stops with that one's too: see Sequence.h).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Calls by name. A component registers the names it answers, once (usually in its constructor).
    template <class T>
    void On(std::string name, void (T::*method)());
    template <class T>
    void On(std::string name, void (T::*method)(int));
    template <class T>
    void On(std::string name, void (T::*method)(bool));
    template <class T>
    void On(std::string name, void (T::*method)(const std::string&));

    /// Calls the registered `name` of this component after `seconds` of game time (0: in the next frame).
    /// Delayed calls keep running while the object is inactive; they go with its destruction.
    void Invoke(std::string_view name, float seconds);
    /// The same on real time: the delay ends while the time scale is 0 (a pause menu's own timings).
    void InvokeRealtime(std::string_view name, float seconds);
    /// These cover both kinds of delayed call.
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// Runs the handler registered under `name`, if any. A handler without a parameter accepts any call;
    /// one with a parameter of another kind than `arg` is skipped with a log line. Returns whether it ran.
    bool Receive(std::string_view name, const MessageArg& arg);
    bool Answers(std::string_view name) const;

protected:
    /// The world's extension this kind of component takes part in (a collider: physics), asked once
    /// when it is added; none for most.
    virtual WorldExtension* JoinWorld(World& world)
    {
        (void)world;
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class World;
    friend class SequenceScheduler;
    friend class InvokeScheduler;

    struct Handler {
        std::string name;
        std::function<bool(const MessageArg&)> call; ///< false: the argument did not fit
    };
    void AddHandler(std::string name, std::function<bool(const MessageArg&)> call);
    void InvokeOn(std::string_view name, float seconds, bool unscaled);

    SceneObject* owner_ = nullptr;
    WorldExtension* extension_ = nullptr; ///< the extension it joined (physics, for a collider), or null
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; ///< OnEnable ran without a matching OnDisable yet
    bool deferred_ = false;     ///< added in a build scope that has not returned yet
    bool walksUpdate_ = true;   ///< false once the base Update ran: the class has no Update of its own
    bool walksLateUpdate_ = true;
    int64_t enabledFrame_ = -1; ///< frame and step of the last OnEnable: one inside the walk waits a frame
    FramePhase enabledPhase_ = FramePhase::Idle;
    detail::SequenceLink* sequenceLinks_ = nullptr; ///< sequences it started and frames it made
    int invokeCount_ = 0;       ///< pending delayed calls
    uint32_t invokeHead_ = UINT32_MAX; ///< first of its pending delayed calls in the scheduler
    std::vector<Handler> handlers_;
};

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}

template <class T>
void Component::On(std::string name, void (T::*method)())
{
    AddHandler(std::move(name), [this, method](const MessageArg&) {
        (static_cast<T*>(this)->*method)();
        return true;
    });
}

template <class T>
void Component::On(std::string name, void (T::*method)(int))
{
    AddHandler(std::move(name), [this, method](const MessageArg& arg) {
        const int* value = std::get_if<int>(&arg);
        if (!value) {
            return false;
        }
        (static_cast<T*>(this)->*method)(*value);
        return true;
    });
}

template <class T>
void Component::On(std::string name, void (T::*method)(bool))
{
    AddHandler(std::move(name), [this, method](const MessageArg& arg) {
        const bool* value = std::get_if<bool>(&arg);
        if (!value) {
            return false;
        }
        (static_cast<T*>(this)->*method)(*value);
        return true;
    });
}

template <class T>
void Component::On(std::string name, void (T::*method)(const std::string&))
{
    AddHandler(std::move(name), [this, method](const MessageArg& arg) {
        const std::string* value = std::get_if<std::string>(&arg);
        if (!value) {
            return false;
        }
        (static_cast<T*>(this)->*method)(*value);
        return true;
    });
}

} // namespace engine
