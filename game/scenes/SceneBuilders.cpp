/*
 * Ties each scene name to a callback that builds the scene; the tour runs this for every engine it
 * creates, before loading a page's scene by name.
 */
#include "game/scenes/SceneBuilders.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/scenes/ConstructionScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/StartupScene.h"

namespace game {

void SceneBuilders::RegisterAll()
{
    // The lambda only wraps Build, so registering constructs no scene objects here.
    engine::SceneManager::Register(std::string(kStartupScene), [] { StartupScene::Build(); });
    engine::SceneManager::Register(std::string(kMainScene), [] { MainScene::Build(); });
    engine::SceneManager::Register(std::string(kGameScene), [] { GameScene::Build(); });
    engine::SceneManager::Register(std::string(kConstructionScene), [] { ConstructionScene::Build(); });
}

} // namespace game
