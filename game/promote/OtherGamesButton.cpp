/*
 * Shows the icon of a randomly drawn promoted game other than the current one and opens that
 * game's link on a click. Awake fills the rows from PromoteLink unless the scene supplied them,
 * OnEnable draws a row, and OnClickButton opens it. The shared index ties the icon on screen to
 * the link.
 */
#include "game/promote/OtherGamesButton.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/promote/PromoteLink.h"

namespace game {

OtherGamesButton::OtherGamesButton() { On("OnClickButton", &OtherGamesButton::OnClickButton); }

void OtherGamesButton::Awake()
{
    if (gameLink.empty()) {
        for (const PromoteLink::Game& game : PromoteLink::games()) {
            gameLink.push_back({game.icon, game.link[2]});
        }
        // Filled in only along with the default rows; a list set up with the scene keeps the
        // scene's name, even an empty one.
        if (currentGameName.empty()) {
            currentGameName = PromoteLink::currentGame();
        }
    }
    if (gameLink.empty()) {
        sceneObject().SetActive(false);
        if (label) {
            label->SetActive(true);
        }
    }
}

bool OtherGamesButton::HasOtherGame() const
{
    for (const auto& row : gameLink) {
        if (row[0] != currentGameName) {
            return true;
        }
    }
    return false;
}

void OtherGamesButton::OnEnable()
{
    // A list holding only this game would have the draw below go round for ever: show nothing instead.
    if (!HasOtherGame()) {
        if (button) {
            button->sceneObject().SetActive(false);
        }
        return;
    }
    // With rows A and B and A as the current game, index 0 is drawn again and index 1 is kept.
    do {
        index = engine::Random::Range(0, static_cast<int>(gameLink.size()));
    } while (gameLink[static_cast<size_t>(index)][0] == currentGameName);
    if (button) {
        button->sceneObject().SetActive(true);
        const std::string& sprite = gameLink[static_cast<size_t>(index)][0];
        if (button->target) {
            button->target->SetSpriteName(sprite);
        }
        button->SetNormalSpriteName(sprite);
    }
}

void OtherGamesButton::OnDisable()
{
    if (button) {
        button->sceneObject().SetActive(false);
    }
}

void OtherGamesButton::OnClickButton() { OpenLink(index); }

void OtherGamesButton::OpenLink(int row)
{
    // Index starts at 0, so with an empty list this check is what prevents reading a missing row.
    if (row >= 0 && row < static_cast<int>(gameLink.size())) {
        PromoteLink::OpenOtherGameLink(gameLink[static_cast<size_t>(row)][1]);
    }
}

} // namespace game
