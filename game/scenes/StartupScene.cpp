/*
 * Creates a camera, a UI root and one title picture, then hands all three to a StartupCode
 * component on the camera's object, which is filled in last because it points at the others.
 */
#include "game/scenes/StartupScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/main_scene/StartupCode.h"
#include "game/core/MenuFactory.h"

namespace game {

void StartupScene::Build()
{
    engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 160;
    camera->backgroundColor = {0.05f, 0.07f, 0.1f, 1};

    engine::SceneObject* rootObject = engine::CreateObject("UI Root");
    auto* root = rootObject->AddComponent<engine::UIRoot>();
    const MenuFactory ui(engine::SpriteAtlas::Load("UI"), 10);
    engine::UISprite* title = ui.Picture(rootObject, "Title", "title", {0, 20}, {640, 240});
    // Zero alpha keeps the title invisible from the first frame until StartupCode fades it in.
    title->color = {1, 1, 1, 0};

    auto* startup = cameraObject->AddComponent<StartupCode>();
    startup->root = root;
    startup->mainCam = camera;
    startup->title = {title};
}

} // namespace game
