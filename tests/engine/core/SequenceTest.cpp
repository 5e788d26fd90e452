// Timed sequences: when each wait resumes, nesting, and every way a sequence is stopped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Probe.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Probe;
using enginetest::Record;

namespace {

/// Writes "<name>.gone" when the frame that holds it is destroyed, so a test sees frames die.
struct FrameGuard {
    // A plain pointer, so the record must outlive the coroutine frame that holds the guard. The
    // guard is a local of the coroutine and so dies when the frame is destroyed, whether the body
    // ran to its end or was cut off at a wait.
    Record* record;
    std::string name;
    ~FrameGuard() { record->push_back(name + ".gone"); }
};

/// Runs the sequence factory it is given at Start, and records frame numbers in its steps.
class Runner : public Probe {
public:
    // The tag is fixed to "r", so each line this class writes begins with "r." and the tests can
    // filter on it.
    Runner(Record& record, std::function<Sequence(Runner&)> body) : Probe(record, "r"), body_(std::move(body)) {}
    // The factory only runs in the object's first frame, so a body begins in frame 1 and not when
    // the component is added.
    void Start() override { handle = StartSequence(body_(*this)); }
    void Update() override {}
    // The one callback still written, since the other overrides silence Probe. It marks the point
    // between a frame's sequence step and its drawing, which the expected records use to show
    // order.
    void LateUpdate() override { Write("late"); }
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    // Adds the current frame number, so that a wait that ends in frame 31 reads "r.end@31".
    void Mark(const std::string& what) { Write(what + "@" + std::to_string(Time::frameCount())); }

    SequenceHandle handle;

private:
    // A coroutine lambda reaches its captures through its closure object, not through its own
    // frame. The factory therefore has to stay here as long as its sequence can resume; dropping
    // it after the call in Start would leave the captures dangling.
    std::function<Sequence(Runner&)> body_;
};

class SequenceTest : public ::testing::Test {
protected:
    Record record; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    HeadlessRunner run{engine};
    // Declared after the engine because CreateObject puts the object in the current engine, and
    // members are initialised in declaration order.
    SceneObject* object = CreateObject("host");

    Runner* Host(std::function<Sequence(Runner&)> body) { return object->AddComponent<Runner>(record, std::move(body)); }
    Record Take() { return std::exchange(record, {}); }
    bool Has(const std::string& line) const { return std::find(record.begin(), record.end(), line) != record.end(); }
};

// The seconds come by value and are copied into the coroutine frame, so they are still there after
// the caller's expression ends. The runner is a reference and has to outlive the wait.
Sequence WaitSeconds(Runner& r, float seconds)
{
    r.Mark("begin");
    co_await WaitForSeconds{seconds};
    r.Mark("end");
}

Sequence WaitRealSeconds(Runner& r, float seconds)
{
    r.Mark("begin");
    co_await WaitForSecondsRealtime{seconds};
    r.Mark("end");
}

} // namespace

// Each case runs exactly up to the frame before the expected end, then one more. For 0.5 s that is
// frames 1 to 30 without an end and the end in frame 31; for 0 s no frame runs first and the end
// falls in frame 1, the same frame as the beginning.
TEST_F(SequenceTest, SecondsResumeInTheFirstFrameWhoseTimeHasPassed)
{
    // Started in frame 1's Start; at 1/60 s frames the end comes exactly seconds × 60 frames later, on
    // game time for WaitForSeconds and on real time, whatever the time scale, for WaitForSecondsRealtime.
    struct Case {
        float seconds;
        int frames;
        bool realtime;
        float timeScale;
    };
    // The real-time cases use scales 0 and 2 to show that the scale has no part in them: half a
    // second takes 30 frames at both, neither forever nor 15. The waits of 1/60 s catch rounding
    // that would cost an extra frame.
    for (Case c : {Case{0.5f, 30, false, 1}, Case{1.0f / 60, 1, false, 1}, Case{2.0f, 120, false, 1},
                   Case{0.0f, 0, false, 1}, Case{0.5f, 30, true, 0}, Case{1.0f / 60, 1, true, 0},
                   Case{0.5f, 30, true, 2}, Case{0.0f, 0, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s" + (c.realtime ? " real" : "") + " at scale " +
                     std::to_string(c.timeScale));
        // Declared before the local engine so that it is destroyed after it; the runner holds a
        // reference to it.
        Record lines;
        // While it lives this engine is the current one, so CreateObject below fills it and not
        // the fixture's engine, and each case counts its frames from 1.
        Engine local;
        HeadlessRunner localRun(local);
        Time::SetTimeScale(c.timeScale);
        CreateObject("host")->AddComponent<Runner>(lines, [&](Runner& r) {
            return c.realtime ? WaitRealSeconds(r, c.seconds) : WaitSeconds(r, c.seconds);
        });
        localRun.Run(c.frames);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("r.end", 0) == 0; }), 0);
        localRun.Run(1);
        const std::string end = "r.end@" + std::to_string(1 + c.frames);
        EXPECT_NE(std::find(lines.begin(), lines.end(), end), lines.end());
        // Frames past the end show that the sequence does not resume a second time.
        localRun.Run(3);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("r.end", 0) == 0; }), 1);
    }
}

// A quarter of a second is 15 frames. The wait begins in frame 1, frames 2 to 101 pass at scale 0
// and add nothing, and the full 15 frames still follow: 1 + 100 + 15 = 116.
TEST_F(SequenceTest, SecondsDoNotAdvanceAtTimeScaleZero)
{
    Host([](Runner& r) { return WaitSeconds(r, 0.25f); });
    run.Run(1);
    Time::SetTimeScale(0);
    run.Run(100);
    EXPECT_FALSE(Has("r.end@101") || std::any_of(record.begin(), record.end(), [](auto& l) { return l.rfind("r.end", 0) == 0; }));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // Only the scaled clock stands still; the unscaled one goes on, which is what the real-time
    // wait relies on.
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(1);
    run.Run(15);
    EXPECT_TRUE(Has("r.end@116"));
}

TEST_F(SequenceTest, EndOfFrameResumesAfterDrawingAndNextFrameInTheNextSequenceStep)
{
    enginetest::DrawProbe draw(record);
    // The engine is given a pointer to a local of this test, while the engine belongs to the
    // fixture and outlives the test body. That is why the probe is removed again in the last line.
    engine.AddSystem(&draw);
    Host([](Runner& r) -> Sequence {
        co_await WaitForEndOfFrame{};
        r.Mark("eof");
        co_await WaitForEndOfFrame{}; // asked for at the end of a frame: the next frame's end
        r.Mark("eof");
        co_await NextFrame{};
        r.Mark("next");
    });
    run.Run(3);
    // Frame 1 begins the body in Start, then come LateUpdate, the drawing and the first resume.
    // The second wait, asked for after frame 1's drawing, ends after frame 2's. NextFrame then
    // resumes in frame 3 ahead of that frame's "r.late", so in the sequence step and not at the
    // end of the frame.
    EXPECT_EQ(Take(), (Record{"r.late", "draw", "r.eof@1", "r.late", "draw", "r.eof@2", "r.next@3", "r.late", "draw"}));
    engine.RemoveSystem(&draw);
}

TEST_F(SequenceTest, WaitUntilChecksInEachSequenceStepIncludingTheFirst)
{
    bool flag = false;
    struct Setter : Component {
        bool* flag;
        int64_t at;
        // Once set, the flag stays true, so the wait does not depend on being checked in the very
        // frame that set it.
        void Update() override { *flag = *flag || Time::frameCount() == at; }
    };
    Host([&](Runner& r) -> Sequence {
        co_await WaitUntil{[] { return true; }}; // already true: no wait at all
        r.Mark("at once");
        co_await WaitUntil{[&] { return flag; }};
        r.Mark("flag");
    });
    auto* setter = CreateObject("setter")->AddComponent<Setter>();
    setter->flag = &flag;
    setter->at = 4;
    run.Run(5);
    // The flag turns true in frame 4's Update and the wait ends in the same frame, before
    // "r.late": the sequence step comes after Update and before LateUpdate. Five frames give five
    // "r.late" lines, three of them before the flag.
    EXPECT_EQ(Take(), (Record{"r.at once@1", "r.late", "r.late", "r.late", "r.flag@4", "r.late", "r.late"}));
}

TEST_F(SequenceTest, NestedSequenceRunsAtOnceAndItsParentResumesWhenItEnds)
{
    auto child = [](Runner& r) -> Sequence {
        r.Mark("child begins");
        co_await NextFrame{};
        r.Mark("child ends");
    };
    Host([&](Runner& r) -> Sequence {
        r.Mark("parent begins");
        // The child runs inside the parent's own step up to its first wait, so "child begins"
        // shares the frame number of the line before it. When the child ends, the parent goes on
        // in that same step, without losing a frame between the two.
        co_await child(r);
        r.Mark("parent resumes");
        co_await child(r);
        r.Mark("parent ends");
    });
    run.Run(4);
    // Each child waits one frame, so the two together end in frame 3: begun in 1, ended and begun
    // again in 2, ended in 3. Frame 4 has only its "r.late", since nothing is left to resume.
    EXPECT_EQ(Take(), (Record{"r.parent begins@1", "r.child begins@1", "r.late", "r.child ends@2",
                              "r.parent resumes@2", "r.child begins@2", "r.late", "r.child ends@3",
                              "r.parent ends@3", "r.late", "r.late"}));
}

TEST_F(SequenceTest, StopsDestroyTheWholeChainAtOnce)
{
    // Each way of stopping, applied after frame 1 while a nested sequence waits.
    struct Case {
        const char* name;
        // Gets the host, its runner and the case's own frame runner. Cases that take effect only
        // in a frame, such as Destroy and LoadScene, run one themselves; the others must have
        // stopped the chain by the time they return.
        std::function<void(SceneObject*, Runner&, HeadlessRunner&)> stop;
        bool objectGone;
    };
    const std::vector<Case> cases = {
        {"handle", [](SceneObject*, Runner& r, HeadlessRunner&) { r.handle.Stop(); }, false},
        {"StopAllSequences", [](SceneObject*, Runner& r, HeadlessRunner&) { r.StopAllSequences(); }, false},
        {"deactivation", [](SceneObject* host, Runner&, HeadlessRunner&) { host->SetActive(false); }, false},
        {"parent deactivation",
         [](SceneObject* host, Runner&, HeadlessRunner&) {
             SceneObject* parent = CreateObject("parent");
             host->SetParent(parent);
             parent->SetActive(false);
         },
         false},
        {"destroy",
         [](SceneObject* host, Runner&, HeadlessRunner& steps) {
             Destroy(host);
             steps.Run(1);
         },
         true},
        {"scene end",
         [](SceneObject*, Runner&, HeadlessRunner& steps) {
             SceneManager::Register("Next", [] {});
             SceneManager::LoadScene("Next");
             steps.Run(1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        HeadlessRunner localRun(local);
        record.clear();
        // Host adds its runner to the fixture's object, so that is pointed at a host in the local
        // engine. The pointer may dangle once the case has run, and the next round sets it anew
        // before it is used.
        object = CreateObject("host");
        auto inner = [this]() -> Sequence {
            FrameGuard guard{&record, "inner"};
            co_await WaitForSeconds{10};
            record.push_back("inner resumed");
        };
        const ObjectHandle host(object);
        // The body captures locals of this loop by reference, among them the inner lambda. Its
        // frames must be gone before the round ends, which each case's stop brings about.
        Runner* r = Host([&](Runner&) -> Sequence {
            FrameGuard guard{&record, "outer"};
            co_await inner();
            record.push_back("outer resumed");
        });
        localRun.Run(1);
        ASSERT_TRUE(r->handle.IsRunning());
        // Copied before the stop because some cases free the runner, and its handle with it. For
        // the same reason the host is checked through an ObjectHandle and not through the raw
        // pointer.
        const SequenceHandle handle = r->handle;
        std::erase(record, "r.late");
        c.stop(object, *r, localRun);
        // Erased a second time because the cases that run a frame let the runner write its
        // "r.late" once more before it goes.
        std::erase(record, "r.late");
        // The waiting inner frame dies before the outer one that awaits it, and neither "resumed"
        // line appears: stopping destroys the frames without running the rest of their bodies.
        EXPECT_EQ(record, (Record{"inner.gone", "outer.gone"}));
        EXPECT_FALSE(handle.IsRunning());
        handle.Stop(); // stale: nothing happens
        EXPECT_EQ(c.objectGone, host.Get() == nullptr);
    }
}

// The body stops its handle, deactivates its object and destroys it, all while running in frame 2.
// None of these may destroy the frame under the running code, so "still running" is written first
// and the guard dies when the body next waits.
TEST_F(SequenceTest, SequenceThatDestroysOrStopsItselfEndsWhenItSuspends)
{
    Host([this](Runner& r) -> Sequence {
        FrameGuard guard{&record, "self"};
        co_await NextFrame{};
        r.handle.Stop(); // running: takes effect at the next wait
        object->SetActive(false);
        Destroy(object);
        record.push_back("still running");
        co_await NextFrame{};
        record.push_back("never");
    });
    run.Run(3);
    std::erase(record, "r.late");
    EXPECT_EQ(record, (Record{"still running", "self.gone"}));
    EXPECT_EQ(FindObject("host"), nullptr);
}

TEST_F(SequenceTest, FinishedAndRefusedSequencesReportNotRunning)
{
    Runner* r = Host([](Runner& self) -> Sequence {
        self.Mark("once");
        co_return;
    });
    run.Run(1);
    EXPECT_TRUE(Has("r.once@1"));
    EXPECT_FALSE(r->handle.IsRunning());
    EXPECT_FALSE(SequenceHandle().IsRunning());

    object->SetActive(false); // an inactive object starts nothing
    // The refused coroutine must not stay behind either: the handle is empty and the world counts
    // no live sequence.
    const SequenceHandle refused = r->StartSequence(WaitSeconds(*r, 1));
    EXPECT_FALSE(refused);
    EXPECT_EQ(engine.world().sequences().liveCount(), 0);
}

namespace {

/// A part whose own sequence another object runs: each blink reads the part's own fields.
class Lamp : public Component {
public:
    Record* record = nullptr;
    std::string tag = "lamp";

    // A member coroutine keeps the lamp's this pointer in its frame and reads the fields at each
    // blink. It must not resume once the lamp is freed, whoever runs it. The loop has no end of
    // its own, so it can only be stopped from outside.
    Sequence Blink()
    {
        for (int i = 0;; ++i) {
            record->push_back(tag + " blinks " + std::to_string(i));
            co_await NextFrame{};
        }
    }
};

/// Runs the lamp's blink, nested in a sequence of its own or started as a sequence by itself.
class Switchboard : public Component {
public:
    Record* record = nullptr;
    Lamp* lamp = nullptr;
    bool nested = true;
    SequenceHandle handle;

    void Run() { handle = nested ? StartSequence(Watch()) : StartSequence(lamp->Blink()); }

private:
    Sequence Watch()
    {
        // Awaiting a sequence yields true if it ran to its end and false if it was stopped. The
        // awaiting frame is not destroyed with a stopped child whose maker is another object; it
        // goes on from here.
        const bool finished = co_await lamp->Blink();
        record->push_back(std::string("board resumes, blink ") + (finished ? "finished" : "stopped"));
        co_await NextFrame{};
        record->push_back("board ends");
    }
};

} // namespace

// A sequence depends on two objects, the one whose component made it and the one that runs it.
// When the lamp goes, an awaiting board survives and is told "stopped", while a blink started by
// itself just ends. When the board goes, the blink ends too, although the lamp is still active.
TEST(SequenceMakerTest, ASequenceStopsWithTheObjectWhoseComponentMadeIt)
{
    // The board runs the lamp's blink; then the lamp's object (or the board's own) goes off or away.
    struct Case {
        const char* name;
        bool nested;
        bool lampSide; ///< the lamp's object goes, else the board's
        bool destroy;  ///< destroyed, else deactivated
        Record after;  ///< from the frame after the change on
    };
    const std::vector<Case> cases = {
        {"awaited, lamp destroyed", true, true, true, {"board resumes, blink stopped", "board ends"}},
        {"awaited, lamp deactivated", true, true, false, {"board resumes, blink stopped", "board ends"}},
        {"started, lamp destroyed", false, true, true, {}},
        {"started, lamp deactivated", false, true, false, {}},
        {"started, board deactivated", false, false, false, {}},
        {"awaited, board destroyed", true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        Engine engine;
        HeadlessRunner run(engine);
        auto* lamp = CreateObject("Lamp")->AddComponent<Lamp>();
        lamp->record = &record;
        auto* board = CreateObject("Board")->AddComponent<Switchboard>();
        board->record = &record;
        board->lamp = lamp;
        board->nested = c.nested;
        board->Run();
        run.Run(1);
        // The board is run before any frame, so blink 0 is written inside Run and blink 1 in frame
        // 1's sequence step.
        EXPECT_EQ(record, (Record{"lamp blinks 0", "lamp blinks 1"}));
        record.clear();

        const SequenceHandle handle = board->handle;
        SceneObject* going = c.lampSide ? &lamp->sceneObject() : &board->sceneObject();
        if (c.destroy) {
            Destroy(going);
            run.Run(1); // removed at the end of this frame: no blink in it
        } else {
            going->SetActive(false);
        }
        // Nothing may be written by the change itself: the board is not resumed from inside
        // SetActive, nor in the frame in which the lamp is destroyed.
        EXPECT_EQ(record, Record{});
        // The board needs two frames, one to resume and one to end; the third shows that nothing
        // follows.
        run.Run(3);
        EXPECT_EQ(record, c.after);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(engine.world().sequences().liveCount(), 0);
    }
}

TEST(SequenceMakerTest, ASequenceMadeByAnInactiveObjectNeverBegins)
{
    Record record;
    Engine engine;
    HeadlessRunner run(engine);
    auto* lamp = CreateObject("Lamp")->AddComponent<Lamp>();
    lamp->record = &record;
    lamp->sceneObject().SetActive(false);
    for (bool nested : {true, false}) {
        auto* board = CreateObject("Board")->AddComponent<Switchboard>();
        board->record = &record;
        board->lamp = lamp;
        board->nested = nested;
        board->Run();
        // The nested board has a running sequence of its own, so its handle is set even though the
        // blink it awaits is refused. Started directly, the blink is the whole sequence and the
        // handle stays empty.
        EXPECT_EQ(static_cast<bool>(board->handle), nested);
    }
    // A sequence made while its object was active is left behind when the object goes off.
    lamp->sceneObject().SetActive(true);
    Sequence made = lamp->Blink();
    lamp->sceneObject().SetActive(false);
    lamp->sceneObject().SetActive(true);
    // The lamp is active again by now, yet the sequence is refused: going off once is enough to
    // cut off what was made before. This board's record and lamp stay null, which does no harm as
    // its own coroutine is not used.
    EXPECT_FALSE(CreateObject("Board")->AddComponent<Switchboard>()->StartSequence(std::move(made)));
    run.Run(2);
    // Both lines come from the nested board, and no "lamp blinks" line appears at all.
    EXPECT_EQ(record, (Record{"board resumes, blink stopped", "board ends"}));
}

TEST(SequenceMakerTest, AMakerThatGoesOffWhileItsFramesRunStopsThemAtTheirNextWait)
{
    // The fuse's burn awaits its own spark, which switches the fuse's object off: both of its frames go
    // when the spark next waits, and the board that awaits the burn goes on in the next sequence step.
    struct Fuse : Component {
        Record* record = nullptr;
        Sequence Spark()
        {
            record->push_back("spark");
            sceneObject().SetActive(false);
            record->push_back("spark still running");
            co_await NextFrame{};
            record->push_back("never");
        }
        Sequence Burn()
        {
            FrameGuard guard{record, "burn"};
            // The burn belongs to the same fuse as the spark. It is therefore destroyed along with
            // it and is not resumed with a "stopped" result as the board is.
            co_await Spark();
            record->push_back("never either");
        }
    };
    struct Board : Component {
        Record* record = nullptr;
        Fuse* fuse = nullptr;
        Sequence Watch()
        {
            co_await NextFrame{};
            const bool finished = co_await fuse->Burn();
            record->push_back(finished ? "board: burnt out" : "board: fuse stopped");
        }
    };
    Record record;
    Engine engine;
    HeadlessRunner run(engine);
    auto* fuse = CreateObject("Fuse")->AddComponent<Fuse>();
    fuse->record = &record;
    auto* board = CreateObject("Board")->AddComponent<Board>();
    board->record = &record;
    board->fuse = fuse;
    // The watch runs to its first wait here. In frame 1 it starts the burn, which starts the spark
    // in the same step, so the fuse goes off three coroutines deep.
    board->StartSequence(board->Watch());
    run.Run(1);
    EXPECT_EQ(record, (Record{"spark", "spark still running", "burn.gone"}));
    run.Run(1);
    EXPECT_EQ(record, (Record{"spark", "spark still running", "burn.gone", "board: fuse stopped"}));
    EXPECT_EQ(engine.world().sequences().liveCount(), 0);
}

namespace {

struct Elsewhere; // only declared where the coroutine below is written, as a class from another file would be

// The type of the first parameter is incomplete at this point, so finding out whether a component
// made the coroutine has to compile without the full class.
Sequence PassAlong(Elsewhere& elsewhere, Record& record)
{
    (void)elsewhere;
    record.push_back("passed along");
    co_await NextFrame{};
    record.push_back("done");
}

struct Elsewhere {};

} // namespace

TEST(SequenceMakerTest, ACoroutineWhoseFirstParameterIsNoComponentBelongsToItsStarterAlone)
{
    Record record;
    Engine engine;
    HeadlessRunner run(engine);
    Elsewhere elsewhere;
    auto* starter = CreateObject("Starter")->AddComponent<Component>();
    // The body runs to its wait within this call, which is why a single frame is enough to reach
    // "done".
    const SequenceHandle handle = starter->StartSequence(PassAlong(elsewhere, record));
    run.Run(1);
    EXPECT_EQ(record, (Record{"passed along", "done"}));
    EXPECT_FALSE(handle.IsRunning());
}
