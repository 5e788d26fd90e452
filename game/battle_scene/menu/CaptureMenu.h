#pragma once
// The screenshot menu: a square preview of the picture just taken, with Share and No. The battle stands
// still while it is open.
#include <array>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

namespace game {

class BattleNotice;
class CaptureBattle;
class MenuFactory;

class CaptureMenu : public CCMenu {
public:
    /// The preview's side, pixels.
    static constexpr int kPreviewSize = 300;

    static CaptureMenu* Create(const MenuFactory& kit, engine::SceneObject* parent);
    CaptureMenu();

    // Set up with the scene
    CaptureBattle* battle = nullptr;
    /// Tells the player where the picture went when the platform does not (the desktop); null: nobody.
    BattleNotice* notice = nullptr;
    /// [0] title, [1] share caption, [2] no caption.
    std::array<engine::UILabel*, 3> labels{};
    engine::UISprite* image = nullptr;

    /// The preview of the last capture ("tmpImage"); each Show makes a new one and lets the old go.
    const engine::Texture2D* preview() const { return previewImage.get(); }

    void Show() override;
    /// Hands the picture to the device's sharing, then goes back to the battle half a second later.
    void OnClickShareButton();
    void OnClickNoButton();
    /// A menu closed by other means (Escape) drops its delayed way back with it.
    void OnDisable() override;

private:
    std::unique_ptr<engine::Texture2D> previewImage;
    std::shared_ptr<engine::Sprite> previewSprite;
};

} // namespace game
