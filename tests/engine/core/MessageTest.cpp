// Calls by name: send, broadcast, argument kinds, and delayed calls.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Probe.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Record;

namespace {

class Listener : public Component {
public:
    Listener(Record& record, std::string tag) : record_(record), tag_(std::move(tag))
    {
        On("Ping", &Listener::Ping);
        On("Count", &Listener::Count);
        On("Flag", &Listener::Flag);
        On("Say", &Listener::Say);
    }
    void Ping() { Write("Ping@" + std::to_string(Time::frameCount())); }
    void Count(int n) { Write("Count " + std::to_string(n)); }
    void Flag(bool b) { Write(b ? "Flag true" : "Flag false"); }
    void Say(const std::string& text) { Write("Say " + text); }

private:
    void Write(const std::string& line) { record_.push_back(tag_ + "." + line); }
    Record& record_;
    std::string tag_;
};

class MessageTest : public ::testing::Test {
protected:
    Record record; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    HeadlessRunner run{engine};
    Record Take() { return std::exchange(record, {}); }
};

} // namespace

TEST_F(MessageTest, SendReachesEveryAnsweringComponentWithTheRightArgumentKind)
{
    SceneObject* object = CreateObject("o");
    object->AddComponent<Listener>(record, "a");
    object->AddComponent<Component>(); // answers nothing
    object->AddComponent<Listener>(record, "b");

    struct Case {
        const char* name;
        MessageArg arg;
        Record expected;
    };
    const std::vector<Case> cases = {
        {"Ping", {}, {"a.Ping@0", "b.Ping@0"}},
        {"Ping", 5, {"a.Ping@0", "b.Ping@0"}}, // no parameter: any call fits
        {"Count", 3, {"a.Count 3", "b.Count 3"}},
        {"Flag", true, {"a.Flag true", "b.Flag true"}},
        {"Say", std::string("hi"), {"a.Say hi", "b.Say hi"}},
        {"Count", std::string("3"), {}}, // another kind: skipped with a log line
        {"Count", {}, {}},
        {"Nobody", 1, {}},               // no receiver: ignored
    };
    for (const Case& c : cases) {
        object->SendMessage(c.name, c.arg);
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
    EXPECT_TRUE(object->components()[0]->Answers("Say"));
    EXPECT_FALSE(object->components()[1]->Answers("Say"));
}

TEST_F(MessageTest, InactiveObjectsGetNoMessagesAndBroadcastSkipsInactiveBranches)
{
    SceneObject* root = CreateObject("root");
    SceneObject* on = CreateObject("on", root);
    SceneObject* off = CreateObject("off", root);
    SceneObject* underOff = CreateObject("underOff", off);
    SceneObject* deep = CreateObject("deep", on);
    for (auto [object, tag] : {std::pair{root, "root"}, {on, "on"}, {off, "off"}, {underOff, "underOff"},
                               {deep, "deep"}}) {
        object->AddComponent<Listener>(record, tag);
    }
    off->SetActive(false);
    on->components()[0]->SetEnabled(false); // a disabled component still answers

    struct Case {
        SceneObject* target;
        bool broadcast;
        Record expected;
    };
    const std::vector<Case> cases = {
        {off, false, {}},      // inactive itself
        {underOff, false, {}}, // active itself, under an inactive parent
        {off, true, {}},
        {underOff, true, {}},
        {on, false, {"on.Count 1"}},
        {root, true, {"root.Count 1", "on.Count 1", "deep.Count 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target->name() + (c.broadcast ? " broadcast" : " send"));
        if (c.broadcast) {
            c.target->BroadcastMessage("Count", 1);
        } else {
            c.target->SendMessage("Count", 1);
        }
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(MessageTest, InvokeKeepsRunningOnAnInactiveObject)
{
    SceneObject* object = CreateObject("o");
    auto* listener = object->AddComponent<Listener>(record, "a");
    listener->Invoke("Ping", 0);
    object->SetActive(false);
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a.Ping@1"}));
}

TEST_F(MessageTest, InvokeRunsOnGameTimeAndIsCancelled)
{
    SceneObject* object = CreateObject("o");
    auto* listener = object->AddComponent<Listener>(record, "a");
    listener->Invoke("Ping", 0.5f); // asked before frame 1, whose time is 1/60 s: due in frame 30
    listener->Invoke("Ping", 0);    // the next frame
    listener->Invoke("Missing", 0); // logged, ignored
    EXPECT_TRUE(listener->IsInvoking("Ping"));
    run.Run(30);
    EXPECT_EQ(Take(), (Record{"a.Ping@1", "a.Ping@30"}));
    EXPECT_FALSE(listener->IsInvoking("Ping"));

    listener->Invoke("Ping", 0.1f);
    listener->Invoke("Count", 0.1f); // needs an int: skipped with a log line
    listener->CancelInvoke("Ping");
    run.Run(10);
    EXPECT_TRUE(Take().empty());

    listener->Invoke("Ping", 0.1f);
    Time::SetTimeScale(0);
    run.Run(20);
    EXPECT_TRUE(Take().empty());
    // A real-time call ends while the game is paused, exactly 0.5 s of real time later.
    listener->CancelInvoke();
    listener->InvokeRealtime("Ping", 0.5f); // asked after frame 60: due in frame 90
    EXPECT_TRUE(listener->IsInvoking("Ping"));
    run.Run(29);
    EXPECT_TRUE(Take().empty());
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a.Ping@90"}));
    listener->InvokeRealtime("Ping", 0.1f);
    listener->CancelInvoke("Ping");
    EXPECT_FALSE(listener->IsInvoking("Ping"));
    run.Run(10);
    EXPECT_TRUE(Take().empty());

    Time::SetTimeScale(1);
    listener->Invoke("Ping", 1);
    listener->InvokeRealtime("Ping", 1);
    Destroy(object); // cancels everything pending with the object
    run.Run(100);
    EXPECT_TRUE(Take().empty());
}

namespace {

/// Answers "Go" by recording its tag and, once, running `then` (which may broadcast again).
class Relay : public Component {
public:
    Relay(Record& record, std::string tag) : record_(record), tag_(std::move(tag)) { On("Go", &Relay::Go); }
    void Go()
    {
        record_.push_back(tag_);
        if (then) {
            std::exchange(then, {})();
        }
    }
    std::function<void()> then;

private:
    Record& record_;
    std::string tag_;
};

} // namespace

TEST_F(MessageTest, ABroadcastFromAHandlerRunsWholeAndTheOuterOneKeepsItsTargets)
{
    SceneObject* root = CreateObject("root");
    SceneObject* a = CreateObject("a", root);
    SceneObject* b = CreateObject("b", root);
    SceneObject* c = CreateObject("c", root);
    SceneObject* side = CreateObject("side");
    Record expected = {"root", "a", "side"};
    for (auto [object, tag] : {std::pair{root, "root"}, {a, "a"}, {b, "b"}, {c, "c"}, {side, "side"}}) {
        object->AddComponent<Relay>(record, tag);
    }
    // Enough targets in the inner broadcast that a shared buffer must grow under the outer one.
    for (int i = 0; i < 100; ++i) {
        CreateObject("s" + std::to_string(i), side)->AddComponent<Relay>(record, "s" + std::to_string(i));
        expected.push_back("s" + std::to_string(i));
    }
    expected.push_back("b"); // c was switched off by then; the child made during the walk is not a target
    static_cast<Relay*>(a->components()[0].get())->then = [&] {
        side->BroadcastMessage("Go");
        c->SetActive(false);
        CreateObject("late", root)->AddComponent<Relay>(record, "late");
    };
    root->BroadcastMessage("Go");
    EXPECT_EQ(Take(), expected);

    c->SetActive(true);
    root->BroadcastMessage("Go"); // the buffers were handed back whole: a plain walk again
    EXPECT_EQ(Take(), (Record{"root", "a", "b", "c", "late"}));
}

TEST_F(MessageTest, ManyDelayedCallsFireInDueOrderThroughCancelsAndDestroys)
{
    // 120 listeners each ask for a call, due in reverse order of asking with pairs due together; most are
    // then cancelled, by name or with their object, so the scheduler sweeps its stale entries in between.
    std::vector<Listener*> listeners;
    for (int i = 0; i < 120; ++i) {
        listeners.push_back(CreateObject("o")->AddComponent<Listener>(record, std::to_string(i)));
    }
    for (int i = 0; i < 120; ++i) {
        listeners[static_cast<size_t>(i)]->Invoke("Ping", static_cast<float>(60 - i / 2) / 60.0f);
    }
    for (int i = 0; i < 120; ++i) {
        if (i % 10 == 2 || i % 10 == 3) {
            continue; // kept: 2 and 3 (due together), 12 and 13 ...
        }
        if (i % 2 == 0) {
            listeners[static_cast<size_t>(i)]->CancelInvoke("Ping");
        } else {
            Destroy(&listeners[static_cast<size_t>(i)]->sceneObject());
        }
    }
    listeners[13]->Invoke("Ping", 0); // the next frame, before everything else
    run.Run(61);
    Record expected = {"13.Ping@1"};
    for (int i = 112; i >= 2; i -= 10) {
        for (int kept : {i, i + 1}) { // a tie goes in the order of asking
            expected.push_back(std::to_string(kept) + ".Ping@" + std::to_string(60 - i / 2));
        }
    }
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(engine.world().invokes().pendingCount(), 0);
}
