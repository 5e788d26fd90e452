/*
 * Implements an object's hierarchy, components and calls by name, plus the free functions that
 * create, find and destroy objects. Work that concerns the whole scene goes to the current world,
 * while child lookup and message delivery use the object's own lists. With no world, changes and
 * creation are logged through WorldOrLog and otherwise skipped, whereas queries, broadcasts and
 * destruction do nothing silently.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

World* WorldOrLog(const char* what)
{
    World* world = CurrentWorld();
    if (!world) {
        Log::Error(std::string(what) + " with no engine running");
    }
    return world;
}

} // namespace

SceneObject::SceneObject(std::string name, ObjectId id) : name_(std::move(name)), id_(id) {}

SceneObject::~SceneObject() = default;

// ---- Activation and hierarchy

void SceneObject::SetActive(bool active)
{
    if (World* world = WorldOrLog("SetActive")) {
        world->SetActive(*this, active);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    if (World* world = WorldOrLog("SetParent")) {
        world->SetParent(*this, parent, worldPositionStays);
    }
}

SceneObject* SceneObject::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) {
        Log::Warning("GetChild(" + std::to_string(index) + ") of \"" + name_ + "\" is out of range");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Walks down one level per path step, matching direct children by name: "Body/Arm" looks for Body
// here, then Arm below it. The first child with the name is taken, with no return to a later
// namesake if the rest of the path fails. An empty path gives null, not this object.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // Without a slash this was the last step, so the path is emptied to end the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto found = std::find_if(at->children_.begin(), at->children_.end(),
                                  [&](const SceneObject* child) { return child->name_ == step; });
        at = found == at->children_.end() ? nullptr : *found;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

int SceneObject::GetSiblingIndex() const
{
    World* world = CurrentWorld();
    if (!world) {
        return 0;
    }
    const auto& siblings = world->SiblingsOf(const_cast<SceneObject&>(*this));
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    World* world = WorldOrLog("SetSiblingIndex");
    if (!world) {
        return;
    }
    auto& siblings = world->SiblingsOf(*this);
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indexes move to the nearest end instead of failing.
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (target == current) {
        return;
    }
    // The target is the final position, counted after the removal: moving A to 2 in A, B, C leaves
    // B, C, then inserts A at 2, giving B, C, A.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, this);
}

// The clamp in SetSiblingIndex turns this into the last position.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

// ---- Components

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    // The raw pointer is kept because ownership moves into components_ below. Owner and list are
    // set before the world is told, so it sees the component already attached. With no world the
    // component still stays attached.
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (World* world = WorldOrLog("AddComponent")) {
        world->ComponentAdded(*raw);
    }
    return raw;
}

// Appends this object before its descendants, depth first, without clearing out. Unless inactive
// ones are included, an inactive object ends the walk for its whole subtree.
void SceneObject::CollectChildren(std::vector<const SceneObject*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    out.push_back(this);
    for (const SceneObject* child : children_) {
        child->CollectChildren(out, includeInactive);
    }
}

// ---- Calls by name

void SceneObject::SendMessage(std::string_view name, const MessageArg& arg)
{
    if (!activeInHierarchy_) {
        return; // messages are not delivered to inactive objects
    }
    // Index loop: a handler may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The size is read again on each pass, so a component attached by a handler also receives
        // this message.
        components_[i]->Receive(name, arg);
    }
}

void SceneObject::BroadcastMessage(std::string_view name, const MessageArg& arg)
{
    if (World* world = CurrentWorld()) {
        world->BroadcastMessage(*this, name, arg);
    }
}

// ---- Scene-wide operations

SceneObject* CreateObject(std::string name, SceneObject* parent)
{
    World* world = WorldOrLog("CreateObject");
    return world ? world->CreateObject(std::move(name), parent) : nullptr;
}

SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent)
{
    World* world = WorldOrLog("Instantiate");
    return world ? world->Instantiate(objectTemplate, parent) : nullptr;
}

void Destroy(SceneObject* object)
{
    if (World* world = CurrentWorld()) {
        world->Destroy(object);
    }
}

void DontDestroyOnLoad(SceneObject* object)
{
    if (World* world = CurrentWorld()) {
        world->DontDestroyOnLoad(object);
    }
}

SceneObject* FindObject(std::string_view name)
{
    World* world = CurrentWorld();
    return world ? world->FindObject(name) : nullptr;
}

} // namespace engine
