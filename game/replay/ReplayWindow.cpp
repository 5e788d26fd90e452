/*
 * Opens an SDL window on the engine of a started battle and, if the battle has a map, places a
 * camera over its board. The battle then runs either in the backend's own loop, which a small
 * component quits once the battle is over, or frame by frame with lengths given by the caller.
 */
#include "game/replay/ReplayWindow.h"

#include <chrono>
#include <thread>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleRunner.h"
#include "game/battlefield/MapDisplay.h"
#include "game/core/GameConfig.h"
#include "game/core/MapCore.h"

namespace game {

namespace {

/// Ends the window's loop in the frame the battle is decided.
class EndWithTheBattle : public engine::Component {
public:
    // Null until PlayUntilOver sets it just after adding the component, hence the test in Update.
    const BattleRunner* runner = nullptr;
    void Update() override
    {
        if (runner && runner->isOver()) {
            engine::Engine::Current().Quit();
        }
    }
};

// The first and last cells' positions give the span of the board. With y from 0 to 12 the camera
// sits at 6 and gets the size 6 plus one displayScale, a margin so that the outer cells are not
// cut at their positions.
void AddBoardCamera(const MapDisplay& map)
{
    const int size = map.mapData.boardSize;
    const engine::Vector3 low = map.transform().position() + map.GetMapPosition(0, 0);
    const engine::Vector3 high = map.transform().position() + map.GetMapPosition(size - 1, size - 1);
    engine::SceneObject* holder = engine::CreateObject("ReplayCamera");
    holder->transform().SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, -10});
    holder->AddComponent<engine::Camera>()->orthographicSize = (high.y - low.y) / 2 + MapCore::displayScale;
}

} // namespace

ReplayWindow::ReplayWindow(const BattleRunner& runner_) : runner(runner_)
{
    engine::BackendOptions options;
    options.width = 800;
    options.height = 800;
    options.title = GameConfig::gameName() + " replay";
    backend = std::make_unique<engine::SdlBackend>(engine::Engine::Current(), options);
    if (const MapDisplay* map = runner.objects().map) {
        AddBoardCamera(*map);
    }
}

// Defined here because the header only declares SdlBackend, and unique_ptr needs the full type to
// delete it.
ReplayWindow::~ReplayWindow() = default;

bool ReplayWindow::ok() const { return backend->ok(); }

void ReplayWindow::PlayUntilOver()
{
    engine::CreateObject("EndWithTheBattle")->AddComponent<EndWithTheBattle>()->runner = &runner;
    backend->Run(0);
}

void ReplayWindow::Frame(int64_t lengthUs)
{
    // No events are pumped: the recorded input is the only input of a replay.
    const auto start = std::chrono::steady_clock::now();
    backend->Frame(lengthUs);
    // Measured from before the frame, so drawing time counts: a 16667 microsecond frame that took
    // 5000 to draw waits about 11667 more, and one that took too long does not wait.
    std::this_thread::sleep_until(start + std::chrono::microseconds(lengthUs));
}

} // namespace game
