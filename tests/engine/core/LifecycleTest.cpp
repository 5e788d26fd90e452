// Lifecycle order of components: creation, templates, activation, destroy and scene loads.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Probe;
using enginetest::Record;

namespace {

// Probe components write a line to a shared Record for each hook that runs, and the tests compare
// the whole list, so a missing, extra or misplaced call fails. A test builds objects, runs frames,
// and calls Take to get the lines written since the last Take. Within a frame the pending Starts
// come first, then all Updates, then all LateUpdates, and destruction last. Within one walk,
// components go in the order they were added.
class LifecycleTest : public ::testing::Test {
protected:
    Record record; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    HeadlessRunner run{engine};

    Record Take() { return std::exchange(record, {}); }
};

/// Records the field the template set, as seen in Awake.
class FieldProbe : public Probe {
public:
    using Probe::Probe;
    int field = 0;
    // Replaces Probe's own line, so the number shows whether the template's assignment came before
    // Awake.
    void Awake() override { Write("Awake(" + std::to_string(field) + ")"); }
};

/// Adds another component to its object during Update.
class Spawner : public Probe {
public:
    using Probe::Probe;
    // Without this flag another component would be added every frame.
    bool spawned = false;
    void Update() override
    {
        // Logged first, so that the hooks of the added component appear after "a.Update" and are
        // seen to run inside it.
        Probe::Update();
        if (!spawned) {
            spawned = true;
            sceneObject().AddComponent<Probe>(record(), "late");
        }
    }
};

/// Destroys `target` in its Update.
class Destroyer : public Probe {
public:
    using Probe::Probe;
    SceneObject* target = nullptr;
    void Update() override
    {
        Probe::Update();
        Destroy(target);
        Destroy(target); // a second destroy does nothing
    }
};

} // namespace

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate)
{
    SceneObject* object = CreateObject("a");
    object->AddComponent<Probe>(record, "a");
    EXPECT_EQ(Take(), (Record{"a.Awake", "a.OnEnable"}));
    // Two frames, to show that Start comes only in the first.
    run.Run(2);
    EXPECT_EQ(Take(), (Record{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateDefersAwakeUntilBuildReturnsThenRunsPerComponentInCreationOrder)
{
    Template tankTemplate{"tank", [this](SceneObject& object) {
                              // AddComponent returns before Awake has run here, so the 7 is in
                              // place when Awake reads it. On an active object outside a template,
                              // Awake would already have run.
                              object.AddComponent<FieldProbe>(record, "first")->field = 7;
                              SceneObject* turret = CreateObject("turret", &object);
                              turret->AddComponent<Probe>(record, "turret");
                              object.AddComponent<Probe>(record, "second");
                              record.push_back("build returns");
                          }};
    SceneObject* tank = Instantiate(tankTemplate);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->name(), "tank");
    // The order is that of adding across the whole tree, not object by object: the turret's probe
    // falls between the two on the tank. Each component gets Awake and OnEnable before the next
    // one wakes.
    EXPECT_EQ(Take(), (Record{"build returns", "first.Awake(7)", "first.OnEnable", "turret.Awake", "turret.OnEnable",
                              "second.Awake", "second.OnEnable"}));
    // A template without a build function yields no object.
    EXPECT_EQ(Instantiate(Template{"empty", nullptr}), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsOnlyOnce)
{
    SceneObject* object = CreateObject("a");
    object->SetActive(false);
    object->AddComponent<Probe>(record, "a");
    run.Run(1);
    EXPECT_TRUE(Take().empty());

    object->SetActive(true);
    EXPECT_EQ(Take(), (Record{"a.Awake", "a.OnEnable"}));
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a.Start", "a.Update", "a.LateUpdate"}));

    object->SetActive(false);
    object->SetActive(true);
    run.Run(1);
    // Switching off and on again repeats OnDisable and OnEnable, but neither Awake nor Start.
    EXPECT_EQ(Take(), (Record{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentActivationReachesOnlyChildrenActiveThemselves)
{
    SceneObject* parent = CreateObject("parent");
    SceneObject* on = CreateObject("on", parent);
    SceneObject* off = CreateObject("off", parent);
    on->AddComponent<Probe>(record, "on");
    off->SetActive(false);
    off->AddComponent<Probe>(record, "off");
    // Drops the lines from waking "on", so that the next check sees only the parent's change.
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Record{"on.OnDisable"}));
    EXPECT_FALSE(on->activeInHierarchy());
    EXPECT_TRUE(on->activeSelf());
    // The parent's switch leaves each child's own flag alone: "on" comes back, while "off" stays
    // off and has still not woken.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Record{"on.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());

    // Moving under an inactive parent deactivates too.
    SceneObject* hidden = CreateObject("hidden");
    hidden->SetActive(false);
    on->SetParent(hidden);
    EXPECT_EQ(Take(), (Record{"on.OnDisable"}));
    EXPECT_FALSE(on->activeInHierarchy());
}

TEST_F(LifecycleTest, DisablingAComponentCallsOnDisableAndHoldsItsStart)
{
    SceneObject* object = CreateObject("a");
    auto* probe = object->AddComponent<Probe>(record, "a");
    // Disabled after waking but before any frame, so its Start is still owed. It is paid in the
    // first frame after enabling, ahead of the Update.
    probe->SetEnabled(false);
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    probe->SetEnabled(true);
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateWakesAtOnceAndStartsNextFrame)
{
    CreateObject("a")->AddComponent<Spawner>(record, "a");
    run.Run(1);
    // The new component wakes inside a's Update, but is left out of this frame's LateUpdate too,
    // since it has not started yet.
    EXPECT_EQ(Take(), (Record{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "late.Awake", "late.OnEnable",
                              "a.LateUpdate"}));
    run.Run(1);
    // All Starts come before the first Update, so "late" starts ahead of a's Update although a is
    // earlier in the walk.
    EXPECT_EQ(Take(), (Record{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentSwitchedOnDuringTheWalkJoinsItNextFrame)
{
    // Two menus that hand over to each other on the same key: the one shown must not see that key press
    // in the same frame, or it would switch straight back.
    class Menu : public Probe {
    public:
        using Probe::Probe;
        Menu* other = nullptr;
        bool byObject = true; ///< switch the other menu's object, or only its component
        void Update() override
        {
            Probe::Update();
            // True only in the frame of the press, so a key still held does not switch the menus
            // again.
            if (Input::GetKeyDown(KeyCode::Space)) {
                Write("switch");
                Show(*this, false);
                Show(*other, true);
            }
        }
        void Show(Menu& menu, bool on) const
        {
            if (byObject) {
                menu.sceneObject().SetActive(on);
            } else {
                menu.SetEnabled(on);
            }
        }
    };
    for (bool byObject : {true, false}) {
        SCOPED_TRACE(byObject ? "object activated" : "component enabled");
        // Declared before the local engine so that it outlives it.
        Record lines;
        // The fixture's engine is alive as well, but CreateObject has to reach this one, since
        // steps runs only this one.
        Engine local;
        HeadlessRunner steps(local);
        auto* a = CreateObject("a")->AddComponent<Menu>(lines, "a"); // walked before b
        auto* b = CreateObject("b")->AddComponent<Menu>(lines, "b");
        a->other = b;
        b->other = a;
        a->byObject = b->byObject = byObject;
        // Both get their Start out of the way here, so no Start line appears in the checks below.
        steps.Run(1); // both start
        a->Show(*b, false);
        lines.clear();

        local.input().PressKey(KeyCode::Space);
        steps.Run(1);
        // b comes after a in the walk and is already on when its turn comes, yet it gets no
        // Update. a was switched off during its Update and so gets no LateUpdate.
        EXPECT_EQ(lines, (Record{"a.Update", "a.switch", "a.OnDisable", "b.OnEnable"}));
        lines.clear();
        // The release lets the next PressKey count as a new press.
        local.input().ReleaseKey(KeyCode::Space);
        steps.Run(1);
        EXPECT_EQ(lines, (Record{"b.Update", "b.LateUpdate"}));
        lines.clear();

        // Back the other way: a is earlier in the walk, and misses this frame's LateUpdate too.
        local.input().PressKey(KeyCode::Space);
        steps.Run(1);
        EXPECT_EQ(lines, (Record{"b.Update", "b.switch", "b.OnDisable", "a.OnEnable"}));
        lines.clear();
        steps.Run(1);
        EXPECT_EQ(lines, (Record{"a.Update", "a.LateUpdate"}));
    }
}

TEST_F(LifecycleTest, ComponentSwitchedOnInStartIsWalkedThatSameFrame)
{
    class Opener : public Probe {
    public:
        using Probe::Probe;
        SceneObject* target = nullptr;
        void Start() override
        {
            Probe::Start();
            // Starts run before the Update walk begins, so an object switched on here is still in
            // time for it, unlike one switched on during an Update.
            target->SetActive(true);
        }
    };
    SceneObject* shown = CreateObject("shown");
    shown->AddComponent<Probe>(record, "shown");
    // Lets "shown" start now, so that only its OnEnable is due later.
    run.Run(1);
    shown->SetActive(false);
    CreateObject("opener")->AddComponent<Opener>(record, "opener")->target = shown;
    Take();
    run.Run(1);
    // "shown" was switched on last but updates first: it keeps its place from when it was added.
    EXPECT_EQ(Take(), (Record{"opener.Start", "shown.OnEnable", "shown.Update", "opener.Update",
                              "shown.LateUpdate", "opener.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndSkipsTheRestOfIt)
{
    SceneObject* victim = CreateObject("victim");
    SceneObject* child = CreateObject("child", victim);
    // The victim object is older, but its probe is added later than this component, and that order
    // decides the walk.
    auto* killer = CreateObject("killer")->AddComponent<Destroyer>(record, "killer");
    killer->target = victim;
    victim->AddComponent<Probe>(record, "victim");
    child->AddComponent<Probe>(record, "child");
    ObjectHandle victimHandle(victim);
    ObjectHandle childHandle(child);
    run.Run(1);
    const Record frame = Take();
    // The killer was created first, so it updates first; the victim and its child are skipped from then on.
    EXPECT_EQ(frame, (Record{"killer.Awake", "killer.OnEnable", "victim.Awake", "victim.OnEnable", "child.Awake",
                             "child.OnEnable", "killer.Start", "victim.Start", "child.Start", "killer.Update",
                             "killer.LateUpdate", "victim.OnDisable", "child.OnDisable", "victim.OnDestroy",
                             "child.OnDestroy"}));
    // The handles turn null once the objects are gone, while the raw pointers victim and child
    // must not be used any more.
    EXPECT_EQ(victimHandle.Get(), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
    // The killer lives on and would otherwise pass a pointer to a destroyed object to Destroy in
    // the next frame.
    killer->target = nullptr;
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"killer.Update", "killer.LateUpdate"}));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy)
{
    SceneObject* object = CreateObject("a");
    object->SetActive(false);
    object->AddComponent<Probe>(record, "a");
    Destroy(object);
    // The mark is set at once, while the removal waits for the frame below.
    EXPECT_TRUE(object->isDestroying());
    run.Run(1);
    // OnDestroy is paired with Awake: the object is removed, but its probe never woke and so hears
    // nothing.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine.world().objectCount(), 0);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndBuildsTheNewScene)
{
    enginetest::DrawProbe system(record);
    // The system is a local and dies before the fixture's engine, so it has to be removed at the
    // end of the test.
    engine.AddSystem(&system);
    SceneManager::Register("One", [this] { CreateObject("x")->AddComponent<Probe>(record, "x"); });
    // Objects made by a scene builder wake only after it returns, as with a template, so "builder
    // returns" comes before "y.Awake".
    SceneManager::Register("Two", [this] {
        SceneObject* y = CreateObject("y");
        y->AddComponent<Probe>(record, "y");
        record.push_back("builder returns");
    });
    SceneManager::LoadScene("One"); // before the first frame: built at its start
    run.Run(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    // Loaded at the start of the frame, x still gets its Start, Update and draw in it. The
    // "unload" line comes even before the first scene.
    EXPECT_EQ(Take(), (Record{"unload", "x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate", "draw"}));

    SceneObject* keeper = CreateObject("keeper");
    SceneObject* keeperChild = CreateObject("keeperChild", keeper);
    keeperChild->AddComponent<Probe>(record, "keeper");
    // Marking the child has to save the keeper above it as well, or both would go with the scene.
    DontDestroyOnLoad(keeperChild); // marks its root
    Take();

    struct Loader : Component {
        void Update() override { SceneManager::LoadScene("Two"); } // inside the frame: loads at its end
    };
    FindObject("x")->AddComponent<Loader>();
    SceneManager::LoadScene("Nowhere"); // unknown: logged and ignored
    run.Run(1);
    // The frame is finished, draw included, before the old scene goes. x is destroyed before the
    // builder runs, and y waits for the next frame to start. No "unload" at the front shows that
    // the unknown scene had no effect.
    EXPECT_EQ(Take(), (Record{"keeper.Start", "x.Update", "keeper.Update", "x.LateUpdate", "keeper.LateUpdate",
                              "draw", "unload", "x.OnDisable", "x.OnDestroy", "builder returns", "y.Awake",
                              "y.OnEnable"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(FindObject("x"), nullptr);
    EXPECT_EQ(FindObject("keeperChild"), keeperChild);
    EXPECT_NE(FindObject("y"), nullptr);
    engine.RemoveSystem(&system);
}

TEST_F(LifecycleTest, PauseReachesActiveObjectsAndQuitReachesAll)
{
    struct AppProbe : Component {
        Record* record;
        void OnApplicationPause(bool paused) override { record->push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { record->push_back("quit"); }
    };
    CreateObject("on")->AddComponent<AppProbe>()->record = &record;
    SceneObject* off = CreateObject("off");
    off->SetActive(false);
    // This component never wakes, as its object is inactive, but it must still hear the quit.
    off->AddComponent<AppProbe>()->record = &record;
    engine.Pause(true);
    engine.Pause(false);
    EXPECT_FALSE(engine.quitRequested());
    engine.Quit();
    // One pause and one resume, from "on" alone, then a quit from each object. No frame is run, so
    // these calls arrive at once.
    EXPECT_EQ(Take(), (Record{"pause", "resume", "quit", "quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(LifecycleTest, ComponentsWithOnlyOneOfUpdateAndLateUpdateKeepThatOneFrameAfterFrame)
{
    // A component without a hook of its own leaves that walk; the others must not be dropped with it.
    struct UpdateOnly : Component {
        Record* record;
        void Update() override { record->push_back("update"); }
    };
    struct LateOnly : Component {
        Record* record;
        void LateUpdate() override { record->push_back("late"); }
    };
    SceneObject* object = CreateObject("a");
    // A bare component with no hooks, placed first so that dropping it from a walk could disturb
    // those behind it.
    object->AddComponent<Component>();
    object->AddComponent<UpdateOnly>()->record = &record;
    object->AddComponent<LateOnly>()->record = &record;
    // Several frames are needed, because a component wrongly dropped after the first would be
    // missed only from the second on.
    run.Run(3);
    EXPECT_EQ(Take(), (Record{"update", "late", "update", "late", "update", "late"}));
}
