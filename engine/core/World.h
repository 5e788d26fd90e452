#pragma once
// The engine's private world: the object slots (index and generation), the flat walk lists of the frame,
// the build scopes that defer Awake and OnEnable, deferred destroys, scenes, and the schedulers.
//
// Lifecycle decisions kept here:
// - A build scope (Instantiate's `build`, a scene builder) defers Awake and OnEnable of every component
//   added in it; when the outermost scope returns they run per component in creation order: Awake, then
//   OnEnable, of the first component, then of the second, and so on.
// - Activation calls Awake (first time) and OnEnable per component, object by object in hierarchy order;
//   deactivation calls OnDisable and stops every sequence of the objects' components.
// - Destroy marks the object and everything below it. The removal at the end of the frame takes every
//   object marked (all of a scene's at a scene load, all at shutdown) as one batch: OnDisable on all of
//   them, their sequences and delayed calls stopped, OnDestroy on all of them (hierarchy order), objects
//   those destroy joining the batch; only then is any of them freed. So a component's OnDisable or
//   OnDestroy may still call a manager that goes in the same removal.
// - A component that joined an extension (a collider joins physics) is known to it exactly while its
//   OnEnable holds: the world tells the extension itself, whatever the component's own hooks do.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/InputState.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/WorldExtension.h"

namespace engine {

class Engine;
class World;

/// The world of the current engine, or null (with no engine there are no objects).
World* CurrentWorld();

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects
    SceneObject* CreateObject(std::string name, SceneObject* parent);
    SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent);
    SceneObject* Resolve(ObjectId id) const;
    void Destroy(SceneObject* object);
    void DontDestroyOnLoad(SceneObject* object);
    SceneObject* FindObject(std::string_view name) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    int objectCount() const { return objectCount_; }
    /// Object slots made so far (every object's id().index is below it).
    size_t slotCount() const { return slots_.size(); }

    // Hierarchy and lifecycle (SceneObject and Component forward here)
    void SetActive(SceneObject& object, bool active);
    void SetParent(SceneObject& object, SceneObject* parent, bool worldPositionStays);
    std::vector<SceneObject*>& SiblingsOf(SceneObject& object);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    /// SendMessage to `object` and its active descendants (SceneObject::BroadcastMessage).
    void BroadcastMessage(SceneObject& object, std::string_view name, const MessageArg& arg);

    // Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(std::string_view name) const;
    void RequestSceneLoad(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }

    // The frame, step by step (Engine::Step calls these in order)
    void BeginFrame(int64_t unscaledFrameUs);
    void LoadPendingScene();
    void RunStartStep();
    void RunUpdateStep();
    void RunLateUpdateStep();
    void RunDestroyStep();
    void EndFrame() { clock_.phase = FramePhase::Idle; }
    /// Calls `hook` on every component of every object (active ones only when asked), hierarchy order.
    template <class Hook>
    void ForEachComponent(bool activeOnly, Hook hook);
    /// Destroys every object, persistent ones included (engine shutdown).
    void Shutdown();

    // Services
    FrameClock& clock() { return clock_; }
    InputState& input() { return input_; }
    SequenceScheduler& sequences() { return sequences_; }
    InvokeScheduler& invokes() { return invokes_; }
    /// The world's extension of that kind (physics), made on first use.
    template <class Extension>
    Extension& extension();
    /// Steps every extension made so far.
    void StepExtensions();

private:
    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct WalkEntry {
        Component* component;
        ObjectId object;
    };
    struct Scene {
        std::string name;
        SceneBuilder builder;
    };

    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void RunDeferredAwake(Component& component);
    void WakeAndEnable(Component& component);
    void CallOnEnable(Component& component);
    void CallOnDisable(Component& component);
    void RefreshActive(SceneObject& object);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    static void CollectFollowing(SceneObject& object, std::vector<SceneObject*>& out);
    static void SetDestroyingBelow(SceneObject& object, bool inherited);
    void CollectDying(SceneObject& object);
    void RunRemovalHooks(size_t first);
    void StopSequencesAndCalls(size_t first);
    void FreeDying();
    void ProcessDestroyQueue();
    /// Destroys the roots (not the persistent ones when asked) until no such root is left, so that what
    /// their OnDestroy makes goes too; false when new ones kept coming.
    bool DestroyRoots(bool keepPersistent);
    void CompactWalkLists();
    bool IsWalkable(const Component& component) const;
    void NoteLeftTheWalk(const Component& component);
    void LoadSceneNow(const std::string& name);
    const Scene* FindScene(std::string_view name) const;

    Engine& engine_;
    FrameClock clock_;
    InputState input_;
    SequenceScheduler sequences_{clock_};
    InvokeScheduler invokes_{clock_};
    /// By kind (ExtensionSlot); made on first use, freed after every object.
    std::vector<std::unique_ptr<WorldExtension>> extensions_;
    static inline size_t nextExtensionSlot_ = 0;
    template <class Extension>
    static size_t ExtensionSlot()
    {
        static const size_t slot = nextExtensionSlot_++;
        return slot;
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<SceneObject*> roots_;
    int objectCount_ = 0;

    std::vector<WalkEntry> walk_;     ///< components in creation order, for Update and LateUpdate (those with neither hook leave it)
    std::vector<WalkEntry> starting_; ///< components whose Start has not run yet
    bool walkNeedsCompaction_ = false;

    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<SceneObject*> scratch_; ///< activation changes, used as a stack (hooks may nest)
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyBatch_;
    std::vector<SceneObject*> dying_;          ///< the removal's batch, each subtree in hierarchy order
    std::vector<SceneObject*> leftParents_;    ///< parents that lose children in the removal

    std::vector<ObjectId> broadcastTargets_;   ///< kept from call to call: broadcasts allocate nothing once warm
    std::vector<SceneObject*> broadcastStack_;

    std::vector<Scene> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
};

template <class Hook>
void World::ForEachComponent(bool activeOnly, Hook hook)
{
    std::vector<ObjectId> ids;
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (activeOnly && !object->activeInHierarchy()) {
            continue;
        }
        ids.push_back(object->id());
        stack.insert(stack.end(), object->children().rbegin(), object->children().rend());
    }
    for (ObjectId id : ids) {
        SceneObject* object = Resolve(id);
        for (size_t i = 0; object && i < object->components().size(); ++i) {
            hook(*object->components()[i]);
        }
    }
}

template <class Extension>
Extension& World::extension()
{
    const size_t slot = ExtensionSlot<Extension>();
    if (slot >= extensions_.size()) {
        extensions_.resize(slot + 1);
    }
    if (!extensions_[slot]) {
        extensions_[slot] = std::make_unique<Extension>();
    }
    return static_cast<Extension&>(*extensions_[slot]);
}

} // namespace engine
