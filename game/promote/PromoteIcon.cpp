/*
 * Fills a panel of icon buttons with drawn games and switches between that panel and the detail
 * menu. OnEnable draws the games and binds each button to its game's key, a click hands that key
 * to the menu and hides the panel, and the menu's back callback restores it.
 */
#include "game/promote/PromoteIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/promote/PromoteIconMenu.h"
#include "game/promote/PromoteLink.h"

namespace game {

void PromoteIcon::OnEnable()
{
    if (promoteMenu) {
        promoteMenu->backToPrevious = [this] { BackFromPromoteMenu(); };
    }
    const std::string current =
        promoteMenu ? PromoteLink::AppNameText(promoteMenu->currentGame) : PromoteLink::currentGame();
    shown_ = PromoteLink::DrawIcons(static_cast<int>(icons.size()), current);
    // Nothing to advertise (the maker's list is empty): no empty panel on screen.
    if (shown_.empty()) {
        sceneObject().SetActive(false);
        return;
    }
    // Bounded by both sizes, so a draw shorter than the icon list leaves the remaining buttons as
    // they were.
    for (size_t i = 0; i < icons.size() && i < shown_.size(); ++i) {
        engine::UIButton* icon = icons[i];
        icon->SetNormalSpriteName(shown_[i]);
        const std::string key = shown_[i];
        // The key is captured by value, so the handler does not depend on shown_, which the next
        // draw replaces.
        icon->onClick = [this, key] { OnClickPromoteIcon(key); };
    }
}

void PromoteIcon::LoadIcon()
{
    // Without children to read, the icons already set up are kept.
    if (!iconLocation || iconLocation->childCount() == 0) {
        return;
    }
    icons.clear();
    for (int i = 0; i < iconLocation->childCount(); ++i) {
        if (auto* button = iconLocation->GetChild(i)->GetComponent<engine::UIButton>()) {
            icons.push_back(button);
        }
    }
}

void PromoteIcon::OnClickPromoteIcon(const std::string& spriteName)
{
    if (callActionBeforeLoadMenu) {
        callActionBeforeLoadMenu();
    }
    if (!promoteMenu) {
        return;
    }
    const std::string& ui = engine::Localization::language();
    // Gives the same language numbers as GameControl; any other language falls back to 0, English.
    promoteMenu->language = ui == engine::Localization::kChineseSimplified    ? 2
                            : ui == engine::Localization::kChineseTraditional ? 1
                                                                                : 0;
    promoteMenu->ShowMenu(spriteName);
    promoteMenu->sceneObject().SetActive(true);
    sceneObject().SetActive(false);
    if (parent) {
        parent->SetActive(false);
    }
}

void PromoteIcon::BackFromPromoteMenu()
{
    if (callActionAfterBackFromMenu) {
        callActionAfterBackFromMenu();
    }
    if (promoteMenu) {
        promoteMenu->sceneObject().SetActive(false);
    }
    // Showing the panel again brings OnEnable back into play, so the icons may show different
    // games than before.
    sceneObject().SetActive(true);
    if (parent) {
        parent->SetActive(true);
    }
}

} // namespace game
