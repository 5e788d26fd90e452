/*
 * Builds the screenshot menu and, on each Show, resamples the battle's captured image into a
 * square preview. Share hands the stored file name to ShareManager, shows the note it returns and
 * schedules the No handler, so both buttons leave through the same callback. That pending call
 * also serves as the mark that Share was already pressed.
 */
#include "game/battle_scene/menu/CaptureMenu.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/battle_scene/BattleNotice.h"
#include "game/battle_scene/CaptureBattle.h"
#include "game/core/CCButton.h"
#include "game/core/MenuFactory.h"
#include "game/device/ShareManager.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

/// Seconds between Share and the way back; real time, since the battle's clock stands still here.
constexpr float kBackAfterShare = 0.5f;

} // namespace

CaptureMenu* CaptureMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    engine::SceneObject* object = kit.Menu(parent, "CaptureMenu", {520, 560});
    auto* menu = object->AddComponent<CaptureMenu>();
    menu->labels[0] = kit.Label(object, "Title", {0, 235}, 36, MenuFactory::kTitleColor, 440);
    menu->image = kit.Picture(object, "Preview", "", {0, 25}, {kPreviewSize, kPreviewSize}, 3);
    CCButton* share = kit.Button(object, "Share", {-110, -205}, "button-green", {190, 64});
    // The handler name given here has to match one the constructor registers with On.
    share->ConfigButton(object, "OnClickShareButton", 0);
    menu->labels[1] = share->label;
    CCButton* no = kit.Button(object, "No", {110, -205}, "button-red", {190, 64});
    no->ConfigButton(object, "OnClickNoButton", 0);
    menu->labels[2] = no->label;
    return menu;
}

CaptureMenu::CaptureMenu()
{
    On("OnClickShareButton", &CaptureMenu::OnClickShareButton);
    On("OnClickNoButton", &CaptureMenu::OnClickNoButton);
}

void CaptureMenu::Show()
{
    const int language = GameControl::share().language();
    labels[0]->SetText(InLanguage(language, "Share Image", "分享圖片", "分享图片"));
    labels[1]->SetText(InLanguage(language, "Share", "分享", "分享"));
    labels[2]->SetText(InLanguage(language, "No", "否", "否"));

    auto picture = std::make_unique<engine::Texture2D>(kPreviewSize, kPreviewSize);
    // Without a capture no pixel is written, yet the steps below still run and the menu opens.
    if (battle && battle->image) {
        for (int i = 0; i < kPreviewSize; ++i) {
            for (int j = 0; j < kPreviewSize; ++j) {
                // The whole image is spread over the square whatever its own shape. Column 150 of
                // 300 samples at 0.5, and the last column at 299/300, so 1 is not reached.
                const float u = static_cast<float>(i) / kPreviewSize;
                const float v = static_cast<float>(j) / kPreviewSize;
                picture->SetPixel(i, j, battle->image->GetPixelBilinear(u, v));
            }
        }
    }
    picture->wrapMode = engine::TextureWrapMode::Clamp;
    picture->filterMode = engine::FilterMode::Point;
    picture->Apply();
    // The old preview goes with its sprite: the widget lets go of it first.
    previewSprite = picture->texture() ? engine::Sprite::Create(picture->texture(), {0.5f, 0.5f}, 1) : nullptr;
    if (image) {
        image->SetSprite(std::shared_ptr<const engine::Sprite>(previewSprite));
    }
    previewImage = std::move(picture);
    // Comes last, so the captions and the new picture are in place when the menu appears.
    CCMenu::Show();
}

void CaptureMenu::OnClickShareButton()
{
    if (IsInvoking("OnClickNoButton")) {
        return; // already shared; on the way back
    }
    if (battle && !battle->filename.empty()) {
        const std::string note = ShareManager::ShareImage(battle->filename);
        if (notice) {
            notice->Show(note);
        }
    }
    // Scheduled even when there was no file to share, so the button still leads back to the
    // battle.
    InvokeRealtime("OnClickNoButton", kBackAfterShare);
}

void CaptureMenu::OnClickNoButton()
{
    // No pressed during the wait gets here first; without the cancel the delayed call would follow
    // and run BackFromCaptureMenu a second time.
    CancelInvoke("OnClickNoButton");
    CallFunction("BackFromCaptureMenu");
}

void CaptureMenu::OnDisable() { CancelInvoke("OnClickNoButton"); }

} // namespace game
