#pragma once
// A running engine with a battle built by the game's own builder on a small map made in code, settings
// and progress in a data folder of the test. Play is held (isGameStart false) until a test starts it, so
// tests place tanks where they want them first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleBuilder.h"
#include "game/battle/BattleControl.h"
#include "game/battle/ComputerInputControl.h"
#include "game/battle/TankControl.h"
#include "game/battle/TankInputControl.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace battle_test {

using game::GameDefine::Location;

/// An open board of `size` cells: players bottom left, enemies along the top, the base at the bottom right.
inline game::MapData OpenMap(int size = 20)
{
    game::MapData map(size);
    map.others = {{2, 0}, {6, 0}, {0, size - 2}, {size / 2, size - 2}, {size - 2, size - 2}, {size - 4, 2}};
    return map;
}

/// Fills the cells of a 2 x 2 block with a ground code.
inline void PutBlock(game::MapData& map, Location block, int code)
{
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 2; ++dy) {
            map.ground[static_cast<size_t>((block.y + dy) * map.boardSize + block.x + dx)] = code;
        }
    }
}

inline void PutCell(game::MapData& map, Location cell, int code)
{
    map.ground[static_cast<size_t>(cell.y * map.boardSize + cell.x)] = code;
}

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("battle-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::PlayerPrefs::Reset();
        engineInstance = std::make_unique<engine::Engine>();
        runner = std::make_unique<engine::HeadlessRunner>(*engineInstance, 1.0 / 60.0);
        game::GameControl::share();
        game::GameStatus& status = game::GameStatus::share();
        status.currentLand = 1;
        status.currentArea = 1;
        status.currentLevel = 0;
        status.playerLife = 2;
        status.helperLife = 2;
    }

    void TearDown() override
    {
        runner.reset();
        engineInstance.reset();
        engine::PlayerPrefs::Reset();
        std::filesystem::remove_all(dataFolder);
    }

    /// Builds the battle on `map` with an idle pad on the main tank; play stays held.
    void Build(const game::MapData& map)
    {
        pad = engine::CreateObject("Pad")->AddComponent<game::TankInputControl>();
        objects = game::BattleBuilder::CreateBattle(map, pad);
        ASSERT_NE(objects.battle, nullptr);
        battle = objects.battle;
        battle->isGameStart = false;
    }

    /// Brings a tank to life at `block`, facing `angle` (0 up, 180 down, 90 left, -90 right).
    static void Spawn(game::TankControl* tank, Location block, int angle)
    {
        tank->ConfigLocation(block);
        tank->SetTankAngle(angle);
        tank->level = 0;
        tank->ConfigTankParameter();
        tank->InitialCreate();
    }

    static game::ComputerInputControl* DriverOf(game::TankControl* tank)
    {
        return dynamic_cast<game::ComputerInputControl*>(tank->tankInputControl);
    }

    /// One frame, so the physics world sees where the tanks now stand.
    void Settle() { runner->Run(1); }

    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<engine::HeadlessRunner> runner;
    game::TankInputControl* pad = nullptr;
    game::BattleObjects objects;
    game::BattleControl* battle = nullptr;
};

} // namespace battle_test
