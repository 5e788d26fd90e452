#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
bool g_stepping = false;
} // namespace

World* CurrentWorld() { return g_current ? &g_current->world() : nullptr; }

Engine::Engine() : world_(std::make_unique<World>(*this)) { g_current = this; }

Engine::~Engine()
{
    // Still current while the objects go, so their OnDisable and OnDestroy reach this engine.
    g_current = this;
    world_->Shutdown();
    world_.reset();
    g_current = nullptr;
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
    if (g_stepping) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    g_stepping = true;
    World& world = *world_;
    FrameClock& clock = world.clock();
    world.BeginFrame(unscaledFrameUs);
    world.LoadPendingScene(); // asked for between frames

    clock.phase = FramePhase::Input;
    world.input().Apply(input_.queue_);
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterInput();
    }

    clock.phase = FramePhase::Physics;
    if (clock.timeScale != 0) {
        world.physics().ContactStep();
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

    clock.phase = FramePhase::EndOfFrame;
    world.sequences().RunEndOfFrameStep();

    world.RunDestroyStep();

    clock.phase = FramePhase::SceneLoad;
    world.LoadPendingScene();
    world.EndFrame();
    g_stepping = false;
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

void Engine::Quit()
{
    world_->ForEachComponent(false, [](Component& component) { component.OnApplicationQuit(); });
    quitRequested_ = true;
}

} // namespace engine
