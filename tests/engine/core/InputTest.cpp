// Input edges: a change is seen in exactly one frame, however fast it happened between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

using namespace engine;

namespace {

// Feeds made-up input into an engine stepped headless and checks what the static Input queries
// report after each frame. Events go through InputFeed and wait there until Run(1) takes them in,
// so the tests repeat one pattern: feed, run a frame, ask. Claims and device facts differ, as they
// can be read back without a frame in between. The fixture's members build in declaration order,
// and both the runner and the feed reference need the engine before them.
class InputTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessRunner run{engine};
    InputFeed& feed = engine.input();
};

} // namespace

TEST(InputEdgeTest, KeyDownAndUpShowEachInExactlyOneFrame)
{
    struct Case {
        const char* name;
        // Events for the same frame are fed in list order, all ahead of that frame's step.
        std::vector<std::pair<int, bool>> events; ///< (frame before which it is fed, down)
        std::string trace;
    };
    // A key gives at most one edge a frame and later changes wait their turn. In the two-tap case
    // four changes arrive before frame 0 and come out one a frame, as DUDU; a single tap fed
    // before frame 1 shows D there and U in frame 2.
    const std::vector<Case> cases = {
        {"press and hold", {{0, true}}, "DHHH"},
        {"press, release later", {{0, true}, {2, false}}, "DHU-"},
        {"tap between two frames", {{1, true}, {1, false}}, "-DU-"},
        {"two taps between two frames", {{0, true}, {0, false}, {0, true}, {0, false}}, "DUDU"},
        {"repeat while held", {{0, true}, {1, true}, {1, true}}, "DHHH"},
        {"release never pressed", {{0, false}}, "----"},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so a key left held by one does not start the next as held.
        Engine local;
        HeadlessRunner localRun(local);
        std::string trace; // per frame: D down, U up, H held, - nothing
        for (int f = 0; f < 4; ++f) {
            for (auto [frame, down] : c.events) {
                if (frame == f) {
                    local.input().KeyEvent(KeyCode::Space, down);
                }
            }
            localRun.Run(1);
            // The edges are asked before the held state, so a frame where GetKey is true as well
            // still records its edge.
            trace += Input::GetKeyDown(KeyCode::Space) ? "D"
                     : Input::GetKeyUp(KeyCode::Space) ? "U"
                     : Input::GetKey(KeyCode::Space)   ? "H"
                                                       : "-";
        }
        EXPECT_EQ(trace, c.trace) << c.name;
    }
}

TEST_F(InputTest, TypedTextShowsInTheNextFrameOnlyAndInTheOrderTyped)
{
    feed.TextEvent("ab");
    feed.TextEvent("坦");
    EXPECT_EQ(Input::inputString(), "") << "not before the input step";
    run.Run(1);
    EXPECT_EQ(Input::inputString(), "ab坦");
    run.Run(1);
    EXPECT_EQ(Input::inputString(), "");
    feed.TextEvent("c");
    run.Run(1);
    EXPECT_EQ(Input::inputString(), "c");
}

TEST_F(InputTest, ReleaseAllLiftsHeldKeysButtonsAndTouches)
{
    feed.PressKey(KeyCode::W);
    feed.MouseButtonEvent(1, true);
    feed.TouchEvent(3, TouchPhase::Began, {10, 10});
    // This frame lets the presses land first, so the next one has something held to lift.
    run.Run(1);
    feed.ReleaseAll();
    run.Run(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // A cancelled touch stays listed for the one frame that reports its phase, and is gone in the
    // next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    run.Run(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchPhasesAcrossFramesAndATapWithinOne)
{
    auto phases = [&] {
        std::string s;
        for (const Touch& t : Input::touches()) {
            // The phase's numeric value picks the letter, so the string has to keep the order of
            // TouchPhase's enumerators.
            s += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)];
        }
        return s;
    };
    feed.TouchEvent(1, TouchPhase::Began, {5, 5});
    run.Run(1);
    EXPECT_EQ(phases(), "1B");
    run.Run(1);
    EXPECT_EQ(phases(), "1S"); // held still
    feed.TouchEvent(1, TouchPhase::Moved, {8, 9});
    feed.TouchEvent(2, TouchPhase::Began, {50, 50});
    feed.TouchEvent(2, TouchPhase::Ended, {50, 50}); // a tap within one frame
    run.Run(1);
    // Finger 2 began and ended before this frame, yet only its start shows; its end is held over
    // and appears beside finger 1's in the next. Finger 1 went from (5, 5) to (8, 9), hence the
    // delta of (3, 4).
    EXPECT_EQ(phases(), "1M2B");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{3, 4}));
    feed.TouchEvent(1, TouchPhase::Ended, {8, 9});
    run.Run(1);
    EXPECT_EQ(phases(), "1E2E");
    run.Run(1);
    EXPECT_EQ(phases(), "");
}

TEST_F(InputTest, FirstFingerDrivesTheMouseAndMultiTouchOffKeepsOnlyIt)
{
    Input::SetMultiTouchEnabled(false);
    feed.TouchEvent(7, TouchPhase::Began, {20, 30});
    feed.TouchEvent(8, TouchPhase::Began, {90, 90});
    run.Run(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{20, 30}));
    feed.TouchEvent(7, TouchPhase::Ended, {20, 30});
    run.Run(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // With the simulation off, finger 9 neither presses button 0 nor moves the pointer, which
    // stays where MouseMove put it.
    Input::SetSimulateMouseWithTouches(false);
    feed.MouseMove({1, 2});
    feed.TouchEvent(9, TouchPhase::Began, {40, 40});
    run.Run(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{1, 2}));
}

TEST_F(InputTest, ClaimsLastOneFrame)
{
    Input::ClaimTouch(4);
    Input::ClaimMouse();
    EXPECT_TRUE(Input::IsTouchClaimed(4));
    // A claim covers just the finger it names.
    EXPECT_FALSE(Input::IsTouchClaimed(5));
    EXPECT_TRUE(Input::IsMouseClaimed());
    run.Run(1);
    EXPECT_FALSE(Input::IsTouchClaimed(4));
    EXPECT_FALSE(Input::IsMouseClaimed());
}

TEST_F(InputTest, DeviceFactsDefaultAndTakeEffectAtOnce)
{
    EXPECT_FALSE(Input::touchSupported());
    EXPECT_TRUE(Input::mousePresent());
    feed.SetTouchSupported(true);
    feed.SetMousePresent(false);
    EXPECT_TRUE(Input::touchSupported()); // no frame needed
    EXPECT_FALSE(Input::mousePresent());
    run.Run(1);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, AnyKeyDownSeesEachKindOfPressForOneFrameOnly)
{
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*press)(InputFeed&);
    };
    // Nothing is released between cases: the button is pressed while Q is still held, and the
    // finger while both are. A press must therefore count on top of older held input.
    const Case cases[] = {
        {"a key", [](InputFeed& f) { f.PressKey(KeyCode::Q); }},
        {"a mouse button", [](InputFeed& f) { f.MouseButtonEvent(2, true); }},
        {"a second finger", [](InputFeed& f) { f.TouchEvent(4, TouchPhase::Began, {30, 30}); }},
    };
    // One finger already down and held: a held finger is not a new press.
    feed.TouchEvent(1, TouchPhase::Began, {5, 5});
    run.Run(1);
    // The first frame reports the finger's start; only in this second one is it merely held.
    run.Run(1);
    EXPECT_FALSE(Input::anyKeyDown());
    for (const Case& c : cases) {
        c.press(feed);
        run.Run(1);
        EXPECT_TRUE(Input::anyKeyDown()) << c.what;
        run.Run(1);
        EXPECT_FALSE(Input::anyKeyDown()) << c.what << " held";
    }
    feed.ReleaseAll();
    run.Run(1);
    EXPECT_FALSE(Input::anyKeyDown()) << "releases";
}
