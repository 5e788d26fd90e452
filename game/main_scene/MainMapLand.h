#pragma once
// The land map: twenty regions with a city marker and a completion label each, coloured by how much of
// each open land is won, and a touch on an open city picks that land.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/core/Location.h"
#include "game/core/MapCore.h"

namespace engine {
class Camera;
struct Sprite;
class SpriteAtlas;
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace game {

class MainMapLand : public engine::Component {
public:
    static constexpr int kRegionCount = 20;
    /// A touch picks a city when it is closer than this to its marker (the camera's plane is the map's).
    static constexpr float kPickReach = 25;

    // Drawing
    /// Builds the regions on first use, colours and labels the open lands, hides the others, enables
    /// picking and makes the map visible.
    void ShowLand();
    /// Disables picking and leaves only land `index` drawn.
    void OnlyShowLoad(int index);
    /// Hides the whole map; a hidden map takes no touches.
    void HiddenLand();
    const engine::Sprite* GetSprite(std::string_view spriteName) const;

    // Colours
    /// The tint of land `land` drawn on region `region` at `percentage` completion.
    static engine::Color LandColor(int land, int region, int percentage);
    /// "40%", or nothing at 0.
    static std::string PercentageText(int percentage);

    // Lifecycle
    void Update() override;

    // Set up with the scene
    engine::Camera* cam = nullptr;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    engine::Template labelTemplate;
    /// The land select menu's `SelectLand`: receives the picked land number.
    std::function<void(int)> menu;

    // Built by the first ShowLand, indexed by region number
    std::vector<engine::SpriteRenderer*> lands;
    std::vector<engine::SpriteRenderer*> citys;
    std::vector<engine::TextMesh*> labels;

    /// Region number of each land number.
    static constexpr std::array<int, kRegionCount> landOrder = {15, 19, 14, 8, 7,  3, 4,  9, 10, 5,
                                                                  17, 18, 13, 16, 11, 1, 0, 2, 6,  12};
    int lastLand = MapCore::LastLand;
    bool isCreated = false;
    /// World position of each region's city marker, by region number.
    static constexpr std::array<GameDefine::Location, kRegionCount> cityPosition = {{
        {-51, 112}, {26, 130},  {93, 112},  {-198, 87}, {-150, 54}, {-80, 40},  {10, 64},
        {88, 45},   {161, 62},  {-154, -5}, {-112, -30}, {-54, -73}, {-12, 7},   {60, -18},
        {138, -6},  {191, -32}, {1, -55},   {21, -115}, {91, -116}, {130, -59},
    }};
    engine::Vector3 touchPosition{};
    bool isTouched = false;
    bool isSelectEnable = false;

private:
    void CreateRegions();
    void ShowRegion(int region, bool visible);
    /// The world point of a press that began in this frame, if there is one.
    bool TakeTouch(engine::Vector3& point) const;
};

} // namespace game
