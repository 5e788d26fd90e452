#pragma once
// A node of the scene: name, active flag, parent and ordered children, a transform, and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId id() const { return id_; }
    /// A physics layer 0..31, for the layer mask of casts.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// True from Destroy until the object is removed at the end of the frame.
    bool isDestroying() const { return destroying_; }

    // Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. Changes take effect at once, also from a hook the engine calls during one of its walks:
    // each walk goes over a list it took before calling game code. An object being removed at the end of
    // the frame is neither moved nor given children (logged and ignored; a child made there is a root).
    SceneObject* parent() const { return parent_; }
    /// Keeps the local values by default (the game sets them right after); `worldPositionStays` keeps the world ones.
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    /// A direct child by name, or a path of names separated by '/'. Null when there is none.
    SceneObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    /// This object first, then its descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls by name: every component of this object that answers `name` is called (disabled components
    // too); nobody answering is fine. An object that is not active in the hierarchy gets no messages.
    void SendMessage(std::string_view name, const MessageArg& arg = {});
    /// SendMessage to this object and every active descendant, depth first in child order; from an
    /// inactive object it reaches nobody.
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {});

private:
    friend class World;
    friend class Transform;
    SceneObject(std::string name, ObjectId id);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void CollectChildren(std::vector<const SceneObject*>& out, bool includeInactive) const;

    std::string name_;
    ObjectId id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;       ///< destroyed itself or below a destroyed object
    bool destroyRequested_ = false; ///< Destroy was called on this very object
    bool removing_ = false;         ///< inside the removal at the end of the frame
    bool persistent_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

// Scene-wide operations of the running engine.

/// Makes an empty active object under `parent` (a root when null).
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
/// Makes an object from a template under `parent`, named as the template. Null for an empty template.
SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent = nullptr);
/// Marks the object and its descendants for removal at the end of the frame; a second call does nothing.
void Destroy(SceneObject* object);
/// The root of `object` survives scene loads.
void DontDestroyOnLoad(SceneObject* object);
/// The first active object named `name`, searching the roots and their descendants in hierarchy order.
SceneObject* FindObject(std::string_view name);

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<const SceneObject*> objects;
    CollectChildren(objects, includeInactive);
    for (const SceneObject* object : objects) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    std::vector<const SceneObject*> objects;
    CollectChildren(objects, includeInactive);
    for (const SceneObject* object : objects) {
        for (const auto& component : object->components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                out.push_back(found);
            }
        }
    }
}

template <class T>
T* SceneObject::GetComponentInParent() const
{
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
