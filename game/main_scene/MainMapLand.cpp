/*
 * Draws the map of lands and turns a press near an open city into a call of menu with the land
 * number. ShowLand creates the sprites and labels on first use, then shows the lands up to
 * lastLand with their progress and enables picking. Update does the picking until OnlyShowLoad
 * switches it off. Two numberings meet here: a land is a place in the order of play, a region
 * indexes the sprites, labels and city positions, and landOrder leads from land to region.
 */
#include "game/main_scene/MainMapLand.h"

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

using engine::Vector3;

namespace {

// The higher order draws the city marker over its land.
constexpr int kLandSortingOrder = -5;
constexpr int kCitySortingOrder = -4;

Vector3 CityPoint(int region)
{
    const GameDefine::Location& city = MainMapLand::cityPosition[region];
    return {static_cast<float>(city.x), static_cast<float>(city.y), 0};
}

float Distance(Vector3 a, Vector3 b)
{
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Drawing

void MainMapLand::ShowLand()
{
    if (!isCreated) {
        CreateRegions();
    }
    const int difficulty = GameControl::share().difficulty();
    const GameStatus& status = GameStatus::share();
    for (int land = 0; land < kRegionCount; ++land) {
        const int region = landOrder[land];
        // lastLand is inclusive: at 4, lands 0 to 4 are open and the rest are hidden.
        const bool open = land <= lastLand;
        ShowRegion(region, open);
        if (!open) {
            // Closed regions are hidden, so their colour and label need no update.
            continue;
        }
        const int percentage = status.LoadLandCompletePercentage(land, difficulty);
        lands[region]->color = LandColor(land, region, percentage);
        labels[region]->text = PercentageText(percentage);
    }
    isSelectEnable = true;
    sceneObject().SetActive(true);
}

void MainMapLand::OnlyShowLoad(int index)
{
    isSelectEnable = false;
    if (!isCreated) {
        return;
    }
    // Hides each land but index and activates nothing, so the remaining land is visible only if
    // ShowLand had opened it.
    for (int land = 0; land < kRegionCount; ++land) {
        if (land != index) {
            ShowRegion(landOrder[land], false);
        }
    }
}

void MainMapLand::HiddenLand()
{
    sceneObject().SetActive(false);
}

const engine::Sprite* MainMapLand::GetSprite(std::string_view spriteName) const
{
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

void MainMapLand::CreateRegions()
{
    // lands, citys and labels are filled in step, one entry per region, so the region number
    // indexes all three. Skipping a push would shift every later region.
    for (int region = 0; region < kRegionCount; ++region) {
        const std::string number = std::to_string(region);
        engine::SceneObject* land = engine::CreateObject("land-" + number, &sceneObject());
        auto* landRenderer = land->AddComponent<engine::SpriteRenderer>();
        landRenderer->SetSprite(GetSprite("land-" + number));
        landRenderer->sortingOrder = kLandSortingOrder;
        lands.push_back(landRenderer);

        engine::SceneObject* city = engine::CreateObject("city-" + number, &sceneObject());
        auto* cityRenderer = city->AddComponent<engine::SpriteRenderer>();
        cityRenderer->SetSprite(GetSprite("city"));
        cityRenderer->sortingOrder = kCitySortingOrder;
        city->transform().SetPosition(CityPoint(region));
        citys.push_back(cityRenderer);

        engine::SceneObject* label = labelTemplate ? engine::Instantiate(labelTemplate, &sceneObject())
                                                   : engine::CreateObject("label-" + number, &sceneObject());
        label->transform().SetPosition(CityPoint(region));
        // A label made from the template may already carry a TextMesh; one is added only where
        // none is found.
        auto* text = label->GetComponent<engine::TextMesh>();
        if (!text) {
            text = label->AddComponent<engine::TextMesh>();
        }
        labels.push_back(text);
    }
    // Keeps later ShowLand calls from creating a second set, and tells OnlyShowLoad and TakeTouch
    // that the vectors are filled.
    isCreated = true;
}

void MainMapLand::ShowRegion(int region, bool visible)
{
    lands[region]->sceneObject().SetActive(visible);
    citys[region]->sceneObject().SetActive(visible);
    labels[region]->sceneObject().SetActive(visible);
}

// ---------------------------------------------------------------------------------------------------------
// Colours

engine::Color MainMapLand::LandColor(int land, int region, int percentage)
{
    // q is the share still to be done, so progress lowers red and green, while blue depends on the
    // land alone. Land 10, region 5 at 50 percent gives q 0.5, l 0.5 and r 0.25: red 0.05 + 0.45 =
    // 0.5, green 0.2 + 0.15 = 0.35, blue 0.5, with alpha fixed at 0.6.
    const float q = 1.0f - static_cast<float>(percentage) / 100.0f;
    const float l = static_cast<float>(land) / 20.0f;
    const float r = static_cast<float>(region) / 20.0f;
    return {l * 0.1f + q * 0.9f, q * 0.4f + r * 0.6f, 1.0f - l, 0.6f};
}

std::string MainMapLand::PercentageText(int percentage)
{
    // An open land with no progress gets an empty label instead of "0%".
    return percentage != 0 ? std::to_string(percentage) + "%" : std::string();
}

// ---------------------------------------------------------------------------------------------------------
// Touches

void MainMapLand::Update()
{
    if (!isSelectEnable) {
        return;
    }
    isTouched = false;
    if (!TakeTouch(touchPosition)) {
        return;
    }
    isTouched = true;
    // Every open city within reach is picked, in ascending land order: the highest land number wins.
    for (int land = 0; land < kRegionCount && land <= lastLand; ++land) {
        // The city sprite's own position is measured, and a distance of exactly kPickReach is
        // already outside.
        if (Distance(citys[landOrder[land]]->transform().position(), touchPosition) < kPickReach && menu) {
            menu(land);
        }
    }
}

bool MainMapLand::TakeTouch(Vector3& point) const
{
    // Without a camera the point cannot be converted, and before CreateRegions there are no cities
    // for Update to measure against.
    if (!cam || !isCreated) {
        return false;
    }
    // A press a menu button took is not a touch on the map below it.
    if (engine::Input::GetMouseButtonDown(0) && !engine::Input::IsMouseClaimed()) {
        const engine::Vector2 mouse = engine::Input::mousePosition();
        point = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
        return true;
    }
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::GetTouch(0);
        // Only the frame in which the first finger lands counts, so holding or dragging it does
        // not pick again.
        if (touch.phase == engine::TouchPhase::Began && !engine::Input::IsTouchClaimed(touch.fingerId)) {
            point = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
            return true;
        }
    }
    return false;
}

} // namespace game
