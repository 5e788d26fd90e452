#pragma once
// Handles for references that may outlive what they name: they resolve to null once it is destroyed.
#include <cstdint>

namespace engine {

class SceneObject;

/// Slot index and generation of a scene object; a destroyed object's slot gets a new generation.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; ///< 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool operator<(const ObjectId& o) const
    {
        return index != o.index ? index < o.index : generation < o.generation;
    }
};

class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(const SceneObject* object);
    /// The object, or null when it has been destroyed (or the handle is empty).
    SceneObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

/// A component reference that goes null with its object (components live exactly as long as their object).
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(T* component) : object_(component ? &component->sceneObject() : nullptr), component_(component) {}
    T* Get() const { return object_.Get() ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    ObjectHandle object_;
    T* component_ = nullptr;
};

} // namespace engine
