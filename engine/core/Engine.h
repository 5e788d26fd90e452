#pragma once
// The engine: owns the world of scene objects and runs one frame at a time, always in this order:
//   1 input   2 physics contacts   3 Start of new components   4 Update   5 sequences waiting on time,
//   frames or conditions (and Invoke calls that are due)   6 LateUpdate   7 drawing (a frame equal to the
//   picture on screen is not drawn again)   8 end-of-frame
//   sequences   9 deferred destroys   10 a pending scene load.
// One Engine is current at a time: between frames the last one constructed of those alive (so replacing
// an engine, or a test's engine inside a fixture's going first, leaves the other current), and during its
// Step the engine that steps. The static facades (Time, Input, Random, SceneManager, Physics2D,
// CreateObject ...) speak to it.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class World;

/// A service that takes part in the frame without being a component: drawing, UI event dispatch, audio.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After the input step, before physics: the UI dispatches touches and claims them here.
    virtual void AfterInput() {}
    /// The drawing step.
    virtual void Draw() {}
    /// After every system drew (the world renderer ends its frame here).
    virtual void AfterDraw() {}
    /// Before the objects of the old scene are destroyed by a scene load.
    virtual void BeforeSceneUnload() {}
};

/// State a part of the engine outside the core keeps per engine (the world renderer's drawables): made on
/// first use, freed with the engine after its objects, so nothing of one engine reaches the next.
class EngineState {
public:
    virtual ~EngineState() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    /// Runs one frame that lasted `unscaledFrameUs` of real time.
    void Step(int64_t unscaledFrameUs);

    InputFeed& input() { return input_; }
    World& world() { return *world_; }

    /// Systems are not owned; they are called in the order added.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    /// OnApplicationPause(paused) on every component of every active object.
    void Pause(bool paused);
    /// OnApplicationQuit on every component, then quitRequested() turns true; the backend ends its loop.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Screen
    /// Tells the engine the drawing surface's size, in pixels, and the part of it free of cut-outs (the
    /// backend before each frame, the UI roots in the input step). A size or safe area other than the
    /// last one told is a change (a phone turned end over end keeps its size and moves its notch):
    /// screenChanges() counts it and OnScreenResize runs on every component of every active object. The
    /// first size told is no change.
    void ReportScreenSize(Vector2 size, Rect safeArea = {});
    /// The size last told (0 x 0 before any).
    Vector2 screenSize() const { return screenSize_; }
    /// How often the size has changed: a reader keeps the count it last saw (a renderer that draws only
    /// when something changed counts a resize as a change).
    uint64_t screenChanges() const { return screenChanges_; }
    /// The backend went on after a quit (a browser page is not closed by its game): quitRequested() is
    /// false again, and the next Quit is a new request.
    void QuitHandled() { quitRequested_ = false; }

    /// This engine's one `T` (an EngineState), made on first use.
    template <class T>
    T& State();

private:
    friend class World;
    template <class T>
    static constexpr char kStateKey = 0; ///< its address names the kind of state

    std::unique_ptr<World> world_;
    InputFeed input_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::pair<const void*, std::unique_ptr<EngineState>>> states_;
    bool quitRequested_ = false;
    bool stepping_ = false;
    Vector2 screenSize_{0, 0};
    Rect safeArea_;
    uint64_t screenChanges_ = 0;
    bool reportingScreen_ = false;
};

template <class T>
T& Engine::State()
{
    static_assert(std::is_base_of_v<EngineState, T>, "Engine::State needs an EngineState");
    for (auto& [key, state] : states_) {
        if (key == &kStateKey<T>) {
            return static_cast<T&>(*state);
        }
    }
    states_.emplace_back(&kStateKey<T>, std::make_unique<T>());
    return static_cast<T&>(*states_.back().second);
}

/// Steps an engine headless: N frames of a given frame time, without drift (frame k ends at
/// round(k × frameSeconds) microseconds). Tests, benchmarks and the demo drive everything through it.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60.0);
    void Run(int frames);
    /// Frames until `predicate` holds or `maxFrames` ran; returns whether it held.
    template <class Predicate>
    bool RunUntil(Predicate predicate, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) {
                return true;
            }
            Run(1);
        }
        return predicate();
    }
    int64_t framesRun() const { return frames_; }

private:
    Engine& engine_;
    double frameSeconds_;
    int64_t frames_ = 0;
    int64_t elapsedUs_ = 0;
};

} // namespace engine
