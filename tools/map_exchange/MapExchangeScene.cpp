/*
 * Creates the tool's objects and ties them together. Build makes the camera with its capture
 * first, then the battlefield, and last the controller, which is handed plain pointers to the
 * others and the assets folder that its Start reads. The text columns are children of the camera,
 * and the five layer and item holders are children of the battlefield's root. The board is given a
 * size before the camera is fitted to it.
 */
#include "tools/map_exchange/MapExchangeScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/ItemView.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/TankView.h"
#include "game/core/MapCapture.h"
#include "game/core/MapFileManager.h"
#include "tools/map_exchange/MapExchange.h"
#include "tools/map_exchange/MapExchangePlugin.h"

namespace mapexchange {

namespace {

/// Text beside the board, on the camera so that it stays where the camera looks.
engine::TextMesh* AddColumn(engine::SceneObject* camera, const char* name, engine::TextAnchor anchor,
                            engine::TextAlignment alignment)
{
    engine::SceneObject* object = engine::CreateObject(name, camera);
    auto* text = object->AddComponent<engine::TextMesh>();
    text->anchor = anchor;
    text->alignment = alignment;
    text->color = {0.88f, 0.9f, 0.95f, 1};
    text->sortingOrder = 30;
    return text;
}

game::MapDisplay* BuildBattlefield()
{
    engine::SceneObject* root = engine::CreateObject("Battlefield");
    auto* display = root->AddComponent<game::MapDisplay>();
    display->atlas = engine::SpriteAtlas::Load("Battle");
    // The template functions capture nothing, so the display can go on using them after this
    // function has returned.
    display->elementTemplate = {"Element", [](engine::SceneObject& o) {
                                    o.AddComponent<engine::SpriteRenderer>();
                                    o.AddComponent<game::Element>();
                                }};
    display->tankTemplate = {"Tank", [](engine::SceneObject& o) {
                                 o.AddComponent<engine::SpriteRenderer>();
                                 o.AddComponent<game::TankView>();
                             }};
    display->itemTemplate = {"Item", [](engine::SceneObject& o) {
                                 o.AddComponent<engine::SpriteRenderer>()->sortingOrder = game::MapDisplay::kItemOrder;
                                 o.AddComponent<game::ItemView>();
                             }};
    display->underGround = engine::CreateObject("UnderGround", root);
    display->ground = engine::CreateObject("Ground", root);
    display->sky = engine::CreateObject("Sky", root);
    display->items = engine::CreateObject("Items", root);
    display->others = engine::CreateObject("Others", root);
    engine::SceneObject* frame = engine::CreateObject("Outline", root);
    display->outline = frame->AddComponent<engine::SpriteRenderer>();
    // A negative order keeps the frame behind sprites drawn at order 0 or above.
    display->outline->sortingOrder = -1;
    // Without the atlas the outline simply has no picture; the rest of the scene is built all the
    // same.
    if (display->atlas) {
        display->outline->SetSprite(display->atlas->GetSprite("board-frame-26"));
    }
    return display;
}

} // namespace

// The adjacent literals form one string that lives as long as the program, so the pointer stays
// valid. The letters listed have to match the key chain in MapExchange::Update, as nothing ties
// the two together.
const char* MapExchangeScene::KeyHelp()
{
    return "Keys\n"
           "C  convert this map\n"
           "N  next stored map\n"
           "L  load the stored map\n"
           "P  thumbnail of the screen\n"
           "B  convert ten maps from here\n"
           "A  convert the whole campaign\n"
           "   with thumbnails\n"
           "Esc  quit";
}

MapExchange* MapExchangeScene::Build(const std::string& assetsFolder)
{
    engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.07f, 0.07f, 0.08f, 1};
    auto* capture = cameraObject->AddComponent<game::MapCapture>();
    capture->cam = camera;
    // The tool works in the folder of the older maps, so the thumbnails land in the assets folder above it.
    capture->workingFolder = game::MapFileManager::AddPath(assetsFolder, MapExchangePlugin::kExchangeFolder);

    game::MapDisplay* display = BuildBattlefield();
    // Gives the empty battlefield its height, which the camera size below is taken from. The 26
    // agrees with the frame picture and with the controller's initial board size.
    display->AdjustBoard(26);

    engine::SceneObject* toolObject = engine::CreateObject("MapExchange");
    auto* tool = toolObject->AddComponent<MapExchange>();
    // The controller holds these as plain pointers, so the camera, the display and the capture
    // have to live as long as it does.
    tool->cam = camera;
    tool->display = display;
    tool->capture = capture;
    tool->assetsFolder = assetsFolder;
    tool->status = AddColumn(cameraObject, "Status", engine::TextAnchor::UpperLeft, engine::TextAlignment::Left);
    // Hangs from the right edge but is aligned left, so that the key letters stand under each
    // other.
    tool->keys = AddColumn(cameraObject, "Keys", engine::TextAnchor::UpperRight, engine::TextAlignment::Left);
    tool->keys->text = KeyHelp();
    // Shows the whole board before any map is loaded; ShowMap fits the view again for each map
    // after that.
    camera->orthographicSize = display->boardHeight * 0.5f;
    return tool;
}

} // namespace mapexchange
