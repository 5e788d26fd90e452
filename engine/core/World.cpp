/*
 * Owns the tree of scene objects and takes their components through waking, enabling, starting,
 * updating and removal. Objects sit in slots addressed by index and generation, so an id kept past
 * an object's removal resolves to null rather than to the slot's next object. Destroy only marks
 * and queues; ProcessDestroyQueue later runs the hooks and frees the memory. walk_ and starting_
 * hold raw component pointers, so CompactWalkLists has to run after a removal and before the next
 * walk. Hooks can call back into much of this code, which is why loops here go by index, swap out
 * a batch of their own or use shared vectors as stacks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

World::World(Engine& engine) : engine_(engine) {}

// Shutdown may have run already; a second run finds no roots and only clears empty lists.
World::~World() { Shutdown(); }

// ---- Objects

SceneObject* World::CreateObject(std::string name, SceneObject* parent)
{
    // CollectDying has already listed the children of such a parent, so a new child would miss the
    // removal and be left pointing at a freed parent.
    if (parent && parent->removing_) {
        Log::Warning("CreateObject under an object being removed; \"" + name + "\" made a root instead");
        parent = nullptr;
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room to switch every object on or off at once: showing a large menu (a battle's result) in play
        // then collects its objects without allocating.
        scratch_.reserve(slots_.capacity());
    }
    // A reused slot carries the generation that FreeDying raised: if slot 3 was freed at
    // generation 5, the new object gets {3, 6} and old ids {3, 5} no longer match.
    Slot& slot = slots_[index];
    slot.object.reset(new SceneObject(std::move(name), ObjectId{index, slot.generation}));
    SceneObject* object = slot.object.get();
    object->parent_ = parent;
    SiblingsOf(*object).push_back(object);
    object->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    // Born under a parent that is marked for destruction, the object shares the mark at once, so
    // FindObject and the update walks pass over it.
    object->destroying_ = parent && parent->destroying_;
    ++objectCount_;
    return object;
}

SceneObject* World::Instantiate(const Template& objectTemplate, SceneObject* parent)
{
    if (!objectTemplate) {
        Log::Warning("Instantiate of an empty template \"" + objectTemplate.name + "\" ignored");
        return nullptr;
    }
    // Inside another build scope the matching EndBuild leaves the depth above zero, so the new
    // components stay deferred and the object is returned before any Awake has run.
    BeginBuild();
    SceneObject* object = CreateObject(objectTemplate.name, parent);
    objectTemplate.build(*object);
    EndBuild();
    return object;
}

SceneObject* World::Resolve(ObjectId id) const
{
    // Generation 0 belongs to no object; FreeDying wraps from UINT32_MAX to 1 so that a slot does
    // not reach it.
    if (id.generation == 0 || id.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

// The object stays in the tree, with its components enabled, until ProcessDestroyQueue runs. The
// destroying mark on it and everything below already keeps Start, Update and LateUpdate away from
// them.
void World::Destroy(SceneObject* object)
{
    if (!object || object->destroyRequested_ || object->removing_) {
        return;
    }
    object->destroyRequested_ = true;
    SetDestroyingBelow(*object, object->parent_ && object->parent_->destroying_);
    // Queued by id, not by pointer, so an entry whose object has been freed in the meantime simply
    // resolves to null.
    destroyQueue_.push_back(object->id_);
}

void World::DontDestroyOnLoad(SceneObject* object)
{
    if (!object) {
        return;
    }
    // DestroyRoots decides by root, so the flag goes on the topmost ancestor and the whole tree
    // around `object` survives a scene load.
    while (object->parent_) {
        object = object->parent_;
    }
    object->persistent_ = true;
}

SceneObject* World::FindObject(std::string_view name) const
{
    // Both pushes go in reverse so that pops come in hierarchy order: a parent, then its first
    // child with all its descendants, then the second. With several matches the first in that
    // order wins.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (object->name_ == name && object->activeInHierarchy_ && !object->destroying_) {
            return object;
        }
        stack.insert(stack.end(), object->children_.rbegin(), object->children_.rend());
    }
    return nullptr;
}

// ---- Hierarchy and lifecycle

std::vector<SceneObject*>& World::SiblingsOf(SceneObject& object)
{
    // Reads parent_ at the time of the call, so SetParent has to ask once before and once after it
    // changes that field.
    return object.parent_ ? object.parent_->children_ : roots_;
}

void World::SetActive(SceneObject& object, bool active)
{
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    RefreshActive(object);
}

void World::SetParent(SceneObject& object, SceneObject* parent, bool worldPositionStays)
{
    if (parent == object.parent_) {
        return;
    }
    if (object.removing_ || (parent && parent->removing_)) {
        Log::Warning("SetParent of \"" + object.name_ + "\" during its removal ignored");
        return;
    }
    // A parent below the object itself would close a loop, and every walk up or down the tree
    // would then never end. This also catches `parent` being the object itself.
    for (const SceneObject* above = parent; above; above = above->parent_) {
        if (above == &object) {
            Log::Error("SetParent of \"" + object.name_ + "\" under its own descendant ignored");
            return;
        }
    }
    Transform& transform = object.transform_;
    // World values are read before the move, because afterwards they would be derived from the new
    // parent.
    const Vector3 position = transform.position();
    const float rotation = transform.rotation();
    const Vector3 scale = transform.lossyScale();

    auto& oldSiblings = SiblingsOf(object);
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), &object));
    object.parent_ = parent;
    SiblingsOf(object).push_back(&object);
    transform.MarkDirty();

    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Under a parent scale of
        // 0 no local value could restore the old size, so 0 is used instead of dividing.
        auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        transform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                 divide(scale.z, parentScale.z)});
    }
    // Recomputed from the new parent: an object moved out from under a doomed parent loses the
    // inherited mark and survives, unless Destroy was called on the object itself.
    SetDestroyingBelow(object, parent && parent->destroying_);
    RefreshActive(object);
}

void World::ComponentAdded(Component& component)
{
    SceneObject& object = component.sceneObject();
    component.extension_ = component.JoinWorld(*this);
    if (component.extension_) {
        component.extension_->Adopted(component);
    }
    // The object's id is stored beside the pointer so that CompactWalkLists can tell whether the
    // component still exists without touching it.
    walk_.push_back({&component, object.id_});
    starting_.push_back({&component, object.id_});
    if (buildDepth_ > 0) {
        component.deferred_ = true;
        pendingAwake_.push_back(&component);
        return;
    }
    RunDeferredAwake(component);
}

void World::ComponentEnabledChanged(Component& component)
{
    if (component.deferred_) {
        return; // the build scope's end decides
    }
    const SceneObject& object = component.sceneObject();
    // A component that has not been awoken gets nothing here; WakeAndEnable calls its OnEnable
    // right after Awake. Switching off needs no such checks, as CallOnDisable ignores a component
    // whose OnEnable was not called.
    if (component.enabled_) {
        if (object.activeInHierarchy_ && component.awoken_ && !component.enableCalled_) {
            CallOnEnable(component);
        }
    } else {
        CallOnDisable(component);
    }
}

void World::BroadcastMessage(SceneObject& object, std::string_view name, const MessageArg& arg)
{
    if (!object.activeInHierarchy_) {
        return;
    }
    // Targets first, then the calls, so handlers that change the tree do not disturb the walk. A handler
    // that broadcasts again adds its targets after this call's and takes them off before this call goes on.
    const size_t first = broadcastTargets_.size();
    // The stack can be shared by nested broadcasts because it is used up before the first handler
    // runs. broadcastTargets_ is still being read then, so it is only appended to: with 5 targets
    // of an outer call, a nested one uses entries from 5 on and cuts back to 5.
    broadcastStack_.clear();
    broadcastStack_.push_back(&object);
    while (!broadcastStack_.empty()) {
        SceneObject* next = broadcastStack_.back();
        broadcastStack_.pop_back();
        broadcastTargets_.push_back(next->id_);
        for (auto it = next->children_.rbegin(); it != next->children_.rend(); ++it) {
            if ((*it)->activeSelf_) {
                broadcastStack_.push_back(*it);
            }
        }
    }
    const size_t end = broadcastTargets_.size();
    struct Truncate {
        std::vector<ObjectId>& targets;
        size_t size;
        ~Truncate() { targets.resize(size); } // also when a handler throws
    } truncate{broadcastTargets_, first};
    for (size_t i = first; i < end; ++i) {
        // By index: a nested broadcast may grow (and so move) the buffer.
        if (SceneObject* target = Resolve(broadcastTargets_[i])) {
            target->SendMessage(name, arg);
        }
    }
}

void World::EndBuild()
{
    // Only the end of the outermost scope wakes components, so everything built in nested scopes
    // sees the complete result.
    if (--buildDepth_ > 0) {
        return;
    }
    // Awake may build again (a nested scope flushes its own components), so work on a batch of our own.
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    for (Component* component : batch) {
        RunDeferredAwake(*component);
    }
    if (pendingAwake_.empty()) {
        batch.clear();
        pendingAwake_.swap(batch); // keep the capacity
    }
}

void World::RunDeferredAwake(Component& component)
{
    // Cleared before the test below: Activate skips deferred components, so one on an inactive
    // object would otherwise miss its Awake when the object is switched on later.
    component.deferred_ = false;
    const SceneObject& object = component.sceneObject();
    if (object.removing_ || !object.activeInHierarchy_) {
        return; // an inactive object wakes at its first activation
    }
    WakeAndEnable(component);
}

void World::WakeAndEnable(Component& component)
{
    if (!component.awoken_) {
        // Set before the call, since an Awake that switches its object off and on comes back here
        // through Activate and must not run twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Awake may have switched the object or the component off again.
    if (component.enabled_ && !component.enableCalled_ && component.owner_->activeInHierarchy_) {
        CallOnEnable(component);
    }
}

void World::CallOnEnable(Component& component)
{
    // Set before the hook so that an OnEnable which switches its own component off gets the
    // matching OnDisable. The frame and phase stamps below are what IsWalkable reads to hold a
    // component back for the rest of the frame.
    component.enableCalled_ = true;
    component.enabledFrame_ = clock_.frameCount;
    component.enabledPhase_ = clock_.phase;
    if (component.extension_) {
        component.extension_->Enabled(component); // before the hook, which may switch it off again
    }
    component.OnEnable();
}

// The one way OnDisable is called: a component switched off, its object deactivated, or removed.
void World::CallOnDisable(Component& component)
{
    if (!component.enableCalled_) {
        return;
    }
    // Cleared first, so a hook that leads back here does not get a second OnDisable for the same
    // enable.
    component.enableCalled_ = false;
    if (component.extension_) {
        component.extension_->Disabled(component);
    }
    component.OnDisable();
}

void World::RefreshActive(SceneObject& object)
{
    // Uses the parent's effective state, which already includes everything above it. Hooks
    // therefore run only on a real change: switching on a child of an inactive parent just records
    // activeSelf_.
    const bool now = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    if (now == object.activeInHierarchy_) {
        return;
    }
    if (now) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::CollectFollowing(SceneObject& object, std::vector<SceneObject*>& out)
{
    // The objects whose state follows this one: below it, every chain of self-active children.
    out.push_back(&object);
    // A child that is switched off itself is skipped with its whole subtree, since nothing below
    // it changes state either way.
    for (SceneObject* child : object.children_) {
        if (child->activeSelf_) {
            CollectFollowing(*child, out);
        }
    }
}

void World::Activate(SceneObject& object)
{
    // Hooks may toggle objects again: scratch_ is used as a stack and entries are read by index.
    const size_t start = scratch_.size();
    CollectFollowing(object, scratch_);
    const size_t end = scratch_.size();
    // All flags change before the first hook, so an Awake or OnEnable already sees the entire
    // subtree as active.
    for (size_t i = start; i < end; ++i) {
        scratch_[i]->activeInHierarchy_ = true;
    }
    for (size_t i = start; i < end; ++i) {
        SceneObject& node = *scratch_[i];
        // The conditions are tested again for every component, because a hook may add components,
        // switch this node off or start its removal.
        for (size_t k = 0; k < node.components_.size() && node.activeInHierarchy_ && !node.removing_; ++k) {
            Component& component = *node.components_[k];
            if (!component.deferred_) {
                WakeAndEnable(component);
            }
        }
    }
    scratch_.resize(start);
}

void World::Deactivate(SceneObject& object)
{
    const size_t start = scratch_.size();
    CollectFollowing(object, scratch_);
    const size_t end = scratch_.size();
    for (size_t i = start; i < end; ++i) {
        scratch_[i]->activeInHierarchy_ = false;
    }
    for (size_t i = start; i < end; ++i) {
        SceneObject& node = *scratch_[i];
        if (node.activeInHierarchy_) {
            continue; // switched back on by an earlier hook
        }
        for (size_t k = 0; k < node.components_.size(); ++k) {
            CallOnDisable(*node.components_[k]);
        }
        // A second pass after all OnDisable calls of the node, so that a sequence started from one
        // of those hooks is stopped too. Pending invokes are left alone here, unlike in
        // StopSequencesAndCalls.
        for (size_t k = 0; k < node.components_.size(); ++k) {
            SequenceScheduler::StopAll(*node.components_[k]);
        }
    }
    scratch_.resize(start);
}

void World::SetDestroyingBelow(SceneObject& object, bool inherited)
{
    // Assigned rather than only set, so the same walk can also clear marks after a move. A node
    // with its own request keeps the mark and passes it on to its children.
    object.destroying_ = inherited || object.destroyRequested_;
    for (SceneObject* child : object.children_) {
        SetDestroyingBelow(*child, object.destroying_);
    }
}

// ---- Removal at the end of the frame

void World::ProcessDestroyQueue()
{
    // One batch: every hook runs before any object is freed. OnDestroy may destroy more; they join the batch.
    dying_.clear();
    while (!destroyQueue_.empty()) {
        destroyBatch_.clear();
        // Swapped out so that requests made by the hooks land in an empty queue and are handled by
        // the next turn of the loop.
        destroyBatch_.swap(destroyQueue_);
        const size_t first = dying_.size();
        // An object below another one destroyed goes with that one's subtree, in its hierarchy order.
        for (bool belowOthersToo : {false, true}) {
            // For Destroy(child) followed by Destroy(parent), the first pass skips the child
            // because its parent is marked, then takes the parent with its subtree. The second
            // pass finds the child already removing and leaves it.
            for (ObjectId id : destroyBatch_) {
                SceneObject* object = Resolve(id);
                if (object && !object->removing_ &&
                    (belowOthersToo || !object->parent_ || !object->parent_->destroying_)) {
                    CollectDying(*object);
                }
            }
        }
        RunRemovalHooks(first);
    }
    FreeDying();
}

void World::CollectDying(SceneObject& object)
{
    object.removing_ = true;
    object.destroying_ = true;
    // Cleared directly instead of through Deactivate: RunRemovalHooks makes the OnDisable calls,
    // and with the flag off no component in the subtree can be enabled again.
    object.activeInHierarchy_ = false;
    dying_.push_back(&object);
    for (SceneObject* child : object.children_) {
        CollectDying(*child);
    }
}

void World::RunRemovalHooks(size_t first)
{
    // By index: a hook may destroy more (queued for the next round) or create roots (not dying).
    const size_t end = dying_.size();
    // Every OnDisable of the round runs before the first OnDestroy, with sequences and invokes
    // stopped in between, so none of them fires into a half-destroyed subtree.
    for (size_t i = first; i < end; ++i) {
        for (size_t k = 0; k < dying_[i]->components_.size(); ++k) {
            CallOnDisable(*dying_[i]->components_[k]);
        }
    }
    StopSequencesAndCalls(first);
    for (size_t i = first; i < end; ++i) {
        for (size_t k = 0; k < dying_[i]->components_.size(); ++k) {
            Component& component = *dying_[i]->components_[k];
            // A component whose object was never active has had no Awake, and so gets no
            // OnDestroy.
            if (component.awoken_) {
                component.OnDestroy();
            }
        }
    }
    StopSequencesAndCalls(first); // in case OnDestroy asked for more
}

void World::StopSequencesAndCalls(size_t first)
{
    for (size_t i = first; i < dying_.size(); ++i) {
        for (const auto& component : dying_[i]->components_) {
            SequenceScheduler::StopAll(*component);
            invokes_.CancelAll(*component);
        }
    }
}

void World::FreeDying()
{
    if (dying_.empty()) {
        return;
    }
    // Off their parents' lists first, one pass per list, then freed children first.
    bool rootsLeft = false;
    leftParents_.clear();
    for (SceneObject* object : dying_) {
        if (!object->parent_) {
            rootsLeft = true;
        } else if (!object->parent_->removing_) {
            leftParents_.push_back(object->parent_);
        }
    }
    const auto removing = [](const SceneObject* object) { return object->removing_; };
    if (rootsLeft) {
        std::erase_if(roots_, removing);
    }
    // Sorting puts equal pointers side by side for unique: parents P, Q, P become P, Q, and P's
    // child list is filtered once although it lost two children.
    std::sort(leftParents_.begin(), leftParents_.end());
    leftParents_.erase(std::unique(leftParents_.begin(), leftParents_.end()), leftParents_.end());
    for (SceneObject* parent : leftParents_) {
        std::erase_if(parent->children_, removing);
    }
    // dying_ lists a parent before its children, so the reverse order frees the children first.
    // Raising the generation before the slot goes back to freeSlots_ is what makes old ids stale.
    for (auto it = dying_.rbegin(); it != dying_.rend(); ++it) {
        const uint32_t index = (*it)->id_.index;
        Slot& slot = slots_[index];
        slot.object.reset();
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        freeSlots_.push_back(index);
        --objectCount_;
    }
    dying_.clear();
    // walk_ and starting_ may still point at components freed just now; the flag makes the next
    // CompactWalkLists drop them.
    walkNeedsCompaction_ = true;
}

bool World::DestroyRoots(bool keepPersistent)
{
    // What an OnDestroy makes in the removal is a root of its own: go round again for those.
    std::vector<SceneObject*> roots;
    // The limit stops hooks that keep creating roots from looping forever. True comes only from a
    // pass that finds nothing left, so at most 7 rounds of removal can precede it; the caller must
    // deal with false.
    for (int pass = 0; pass < 8; ++pass) {
        roots.clear();
        for (SceneObject* root : roots_) {
            if (!keepPersistent || !root->persistent_) {
                roots.push_back(root);
            }
        }
        if (roots.empty()) {
            return true;
        }
        for (SceneObject* root : roots) {
            // A root whose destruction was requested earlier is ignored here but is still in the
            // queue, so the call below removes it as well.
            Destroy(root);
        }
        ProcessDestroyQueue();
    }
    return false;
}

void World::CompactWalkLists()
{
    if (!walkNeedsCompaction_) {
        return;
    }
    auto gone = [this](const WalkEntry& entry) { return Resolve(entry.object) == nullptr; };
    // The order of the test matters: a component is read only after its object was found to exist.
    // Entries with neither update hook leave walk_ but stay in starting_, as they may still need
    // their Start.
    std::erase_if(walk_, [&](const WalkEntry& entry) {
        return gone(entry) || (!entry.component->walksUpdate_ && !entry.component->walksLateUpdate_);
    });
    std::erase_if(starting_, gone);
    walkNeedsCompaction_ = false;
}

// ---- Scenes

void World::RegisterScene(std::string name, SceneBuilder builder)
{
    // Registering a known name replaces its builder, so each name occurs once in the list.
    for (Scene& scene : scenes_) {
        if (scene.name == name) {
            scene.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({std::move(name), std::move(builder)});
}

bool World::IsSceneRegistered(std::string_view name) const { return FindScene(name) != nullptr; }

const World::Scene* World::FindScene(std::string_view name) const
{
    for (const Scene& scene : scenes_) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

void World::RequestSceneLoad(std::string_view name)
{
    if (!FindScene(name)) {
        Log::Warning("LoadScene: no scene named \"" + std::string(name) + "\"");
        return;
    }
    // Only one request is kept: a later valid name replaces an earlier one, while an unknown name
    // returns above and leaves the earlier request standing.
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void World::LoadPendingScene()
{
    if (!hasPendingScene_) {
        return;
    }
    // The flag is cleared and the name copied before loading, so a hook or builder that requests
    // another scene leaves a fresh request and cannot change the name in use.
    hasPendingScene_ = false;
    const std::string name = pendingScene_;
    LoadSceneNow(name);
}

void World::LoadSceneNow(const std::string& name)
{
    for (size_t i = 0; i < engine_.systems_.size(); ++i) {
        engine_.systems_[i]->BeforeSceneUnload();
    }
    if (!DestroyRoots(true)) {
        Log::Error("Objects kept being created while the scene \"" + activeScene_ + "\" ended; some are left");
    }
    // Freed components have to leave the lists before the builder adds new ones. Only after the
    // removal does activeScene_ change, so the old scene's OnDestroy hooks still run under the old
    // name.
    CompactWalkLists();
    activeScene_ = name;
    const Scene* scene = FindScene(name);
    // A copy, because a builder that registers scenes may replace or move the stored one while it
    // runs. A name without a scene gives an empty builder, leaving just the persistent objects.
    const SceneBuilder builder = scene ? scene->builder : SceneBuilder{};
    if (builder) {
        BeginBuild();
        builder();
        EndBuild();
    }
}

// ---- The frame

void World::BeginFrame(int64_t unscaledFrameUs)
{
    // A stall of 500,000 us counts as 333,333, and a negative time as 0. At a time scale of 0.5
    // the scaled step is then 166,667 us after rounding; at 0 game time stands still while
    // unscaled time goes on.
    const int64_t unscaled = std::clamp<int64_t>(unscaledFrameUs, 0, Time::maximumDeltaUs);
    const int64_t scaled = std::llround(static_cast<double>(unscaled) * clock_.timeScale);
    ++clock_.frameCount;
    clock_.unscaledDeltaUs = unscaled;
    clock_.unscaledTimeUs += unscaled;
    clock_.deltaUs = scaled;
    clock_.timeUs += scaled;
    clock_.phase = FramePhase::SceneStart;
}

void World::RunStartStep()
{
    clock_.phase = FramePhase::Start;
    // Components added during this step start in the next frame.
    const size_t count = starting_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *starting_[i].component;
        // A component that is not ready keeps its entry and is asked again next frame, so Start
        // waits until its object is active and the component enabled.
        if (component.started_ || component.deferred_ || !component.awoken_ ||
            component.sceneObject().destroying_ || !component.isActiveAndEnabled()) {
            continue;
        }
        component.started_ = true;
        component.Start();
    }
    std::erase_if(starting_, [](const WalkEntry& entry) { return entry.component->started_; });
}

void World::RunUpdateStep()
{
    clock_.phase = FramePhase::Update;
    const size_t count = walk_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *walk_[i].component;
        // Checked when the component's turn comes, not when the walk begins, so an earlier Update
        // can still switch off or destroy a later component.
        if (component.walksUpdate_ && IsWalkable(component)) {
            component.Update();
            NoteLeftTheWalk(component);
        }
    }
}

void World::RunLateUpdateStep()
{
    clock_.phase = FramePhase::LateUpdate;
    const size_t count = walk_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *walk_[i].component;
        // A component enabled during this frame's Update step is left out here too, since its
        // stamp is not before FramePhase::Update; its first LateUpdate comes next frame.
        if (component.walksLateUpdate_ && IsWalkable(component)) {
            component.LateUpdate();
            NoteLeftTheWalk(component);
        }
    }
}

bool World::IsWalkable(const Component& component) const
{
    const SceneObject& object = *component.owner_;
    // Start has to come before any update, and an object waiting for its removal gets no more of
    // them.
    if (!component.started_ || !component.enabled_ || !object.activeInHierarchy_ || object.destroying_) {
        return false;
    }
    // Switched on by another component's Update (a menu that shows the next one on a key press): it joins
    // the walk next frame, or the menu it shows would see the same key down and switch straight back.
    const bool enabledInThisWalk =
        component.enabledFrame_ == clock_.frameCount && component.enabledPhase_ >= FramePhase::Update;
    return !enabledInThisWalk;
}

void World::NoteLeftTheWalk(const Component& component)
{
    if (!component.walksUpdate_ && !component.walksLateUpdate_) {
        // Only a flag is set, because erasing from walk_ here would shift the entries under the
        // loop that is calling.
        walkNeedsCompaction_ = true; // neither hook of its own: the next compaction drops it from walk_
    }
}

void World::RunDestroyStep()
{
    clock_.phase = FramePhase::Destroy;
    ProcessDestroyQueue();
    CompactWalkLists();
}

void World::StepExtensions()
{
    for (const auto& extension : extensions_) {
        if (extension) {
            extension->Step();
        }
    }
}

void World::Shutdown()
{
    hasPendingScene_ = false;
    // False includes the persistent objects. The branch below runs when roots are still being
    // found after the last pass.
    if (!DestroyRoots(false)) {
        Log::Error("Objects kept being created while the engine shut down; freed without their hooks");
        // Extensions, sequences and invokes let go of every component before the first object is
        // freed, so none of them is left holding a component that is gone.
        for (Slot& slot : slots_) {
            if (slot.object) {
                for (const auto& component : slot.object->components_) {
                    if (component->extension_) {
                        component->extension_->Disabled(*component);
                    }
                    SequenceScheduler::StopAll(*component);
                    invokes_.CancelAll(*component);
                }
            }
        }
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
            it->object.reset();
        }
        // These pointers refer to objects freed just above, and a later Shutdown from the
        // destructor would otherwise walk them.
        roots_.clear();
        objectCount_ = 0;
    }
    sequences_.StopEverything();
    walk_.clear();
    starting_.clear();
    walkNeedsCompaction_ = false;
}

} // namespace engine
