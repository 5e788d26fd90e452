#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

/// The engines alive, in the order they were made: between frames the last of them is current.
std::vector<Engine*>& LiveEngines()
{
    static std::vector<Engine*> engines;
    return engines;
}
} // namespace

World* CurrentWorld() { return g_current ? &g_current->world() : nullptr; }

Engine::Engine() : world_(std::make_unique<World>(*this))
{
    LiveEngines().push_back(this);
    g_current = this;
    StopSignal::EngineMade();
}

Engine::~Engine()
{
    // Current while its objects go, so their OnDisable and OnDestroy reach this engine, not another.
    g_current = this;
    world_->Shutdown();
    world_.reset();
    states_.clear(); // after the objects: their components still unregister from these
    std::erase(LiveEngines(), this);
    StopSignal::EngineGone();
    g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::Current()
{
    if (!g_current) {
        Log::Error("Engine::Current with no engine constructed");
        std::abort(); // our own invariant: every caller runs inside an engine
    }
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// The frame, in its fixed order (see Engine.h).
void Engine::Step(int64_t unscaledFrameUs)
{
    if (stepping_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    if (const int signal = StopSignal::Received()) {
        // Between two frames, where every mode passes: the quit hooks keep what they keep, then the end.
        Quit();
        StopSignal::Exit(signal);
    }
    stepping_ = true;
    // Its objects' calls to the facades reach this engine, even while another one is current.
    Engine* const wasCurrent = std::exchange(g_current, this);
    World& world = *world_;
    FrameClock& clock = world.clock();
    world.BeginFrame(unscaledFrameUs);
    world.LoadPendingScene(); // asked for between frames

    clock.phase = FramePhase::Input;
    world.input().Apply(input_.queue_, input_.text_);
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterInput();
    }

    clock.phase = FramePhase::Physics;
    if (clock.timeScale != 0) {
        world.StepExtensions();
    }

    world.RunStartStep();
    world.RunUpdateStep();

    clock.phase = FramePhase::Sequences;
    world.sequences().RunTimedStep();
    world.invokes().RunDue();

    world.RunLateUpdateStep();

    clock.phase = FramePhase::Draw;
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Draw();
    }
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterDraw();
    }

    clock.phase = FramePhase::EndOfFrame;
    world.sequences().RunEndOfFrameStep();

    world.RunDestroyStep();

    clock.phase = FramePhase::SceneLoad;
    world.LoadPendingScene();
    world.EndFrame();
    stepping_ = false;
    const auto& live = LiveEngines();
    if (std::find(live.begin(), live.end(), wasCurrent) != live.end()) {
        g_current = wasCurrent;
    }
}

void Engine::AddSystem(EngineSystem* system)
{
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::Pause(bool paused)
{
    world_->ForEachComponent(true, [paused](Component& component) { component.OnApplicationPause(paused); });
}

void Engine::ReportScreenSize(Vector2 size, Rect safeArea)
{
    if (size.x <= 0 || size.y <= 0) {
        return; // a minimised window has no size to fit to; it comes back as it was
    }
    if (size.x == screenSize_.x && size.y == screenSize_.y && safeArea == safeArea_) {
        return;
    }
    const bool first = screenSize_.x <= 0;
    screenSize_ = size;
    safeArea_ = safeArea;
    if (first || reportingScreen_) {
        return; // a fit that itself asks for the size again gets it, not a second round of fits
    }
    ++screenChanges_;
    reportingScreen_ = true;
    world_->ForEachComponent(true, [](Component& component) { component.OnScreenResize(); });
    reportingScreen_ = false;
}

void Engine::Quit()
{
    world_->ForEachComponent(false, [](Component& component) { component.OnApplicationQuit(); });
    quitRequested_ = true;
}

} // namespace engine
