#pragma once
// The defeat menu: the coins earned are kept and saved at once, the campaign can no longer be resumed,
// it says why the battle was lost, and the player may try the area again at once, invite a friend, or
// go back to the main menu.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Sequence.h"
#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class BattleNotice;
class CCButton;
class MenuFactory;

class GameOverMenu : public CCMenu {
public:
    static GameOverMenu* Create(const MenuFactory& kit, engine::SceneObject* parent);

    GameOverMenu();

    // Set up with the scene
    /// The texts of the current language, filled by Prepare.
    static constexpr size_t kTextCount = 9;
    std::array<std::string_view, kTextCount> labelName{};
    /// [0] title, [1] earned caption, [2] the position not finished, [3] why the battle was lost.
    std::array<engine::UILabel*, 4> labels{};
    CCButton* confirmButton = nullptr;
    CCButton* inviteButton = nullptr;
    CCButton* retryButton = nullptr;
    /// Why the battle was lost: the base fell (else the tanks ran out). Show reads it from the running
    /// battle; without one it stays as set.
    bool isBaseFallen = false;
    engine::UILabel* numberOfCoin = nullptr;
    engine::SceneObject* coinGroup = nullptr;
    /// Tells the player that the invitation waits on the clipboard; null: nobody.
    BattleNotice* notice = nullptr;

    /// Makes what the menu shows in the current language (again only when it changed). The battle's
    /// scene calls it at the start, so the frame that ends the battle allocates nothing for it.
    void Prepare() override;
    /// Keeps the coins, saves, ends the resumable run, then shows the menu line by line.
    void Show() override;
    /// Back to the main menu.
    void OnConfirmButtonClick();
    /// The same area again from its first level, with a new wave and full lives.
    void OnClickRetryButton();
    /// Shares the invitation: its title in the current language, the game's title and the link.
    void OnClickInvite();

private:
    engine::Sequence Reveal() override;
    /// "Cannot Finish ( Area 3 - 2 )".
    void PutPositionLine();
    std::string line_; ///< where a line is put together, kept from battle to battle
};

} // namespace game
