#pragma once
// The victory menu: the result, the coins earned, the stars of a finished area; it records the area,
// unlocks the next one and saves before any button is pressed, then offers the next battle or a replay.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Sequence.h"
#include "game/core/CCMenu.h"
#include "game/progress/BattleSetup.h"

namespace engine {
class UILabel;
}

namespace game {

class CCButton;
class MenuFactory;

class GameCompleteMenu : public CCMenu {
public:
    static GameCompleteMenu* Create(const MenuFactory& kit, engine::SceneObject* parent);

    GameCompleteMenu();

    // Set up with the scene
    /// The texts of the current language, filled by Prepare.
    static constexpr size_t kTextCount = 8;
    std::array<std::string_view, kTextCount> labelName{};
    /// [0] result line, [1] earned caption, [2] score caption.
    std::array<engine::UILabel*, 3> label{};
    engine::UILabel* coinLabel = nullptr;
    engine::UILabel* starLabel = nullptr;
    engine::SceneObject* coinGroup = nullptr;
    engine::SceneObject* starGroup = nullptr;
    CCButton* nextButton = nullptr;
    CCButton* exitButton = nullptr;
    /// "Points : 1300   Best : 1800": this battle's points and the area's best.
    engine::UILabel* pointsLabel = nullptr;

    // State
    /// This victory finishes the area.
    bool isNextArea = false;
    /// This battle's points (kPointsPerStar for each star it earns on top of the enemies destroyed), and
    /// the area's best after it was offered.
    int points = 0;
    int bestPoints = 0;
    static constexpr int kPointsPerStar = 500;
    /// The enemies' points when no battle runs (menus shown on their own).
    int enemyPoints = 0;

    /// Makes what the menu shows in the current language (again only when it changed). The battle's
    /// scene calls it at the start, so the frame that ends the battle allocates nothing for it.
    void Prepare() override;
    /// Records the result and saves, then shows the menu and reveals it line by line.
    void Show() override;
    /// Moves the campaign on (next level, next area, next land) and starts that battle.
    void OnClickNextButton();
    /// The same battle again.
    void OnClickReplayButton();

private:
    void PlayNext(const BattleSetup& setup);
    engine::Sequence Reveal() override;
    /// "Completed 3 - 2", with the level out of the area's on lands that have several.
    void PutResultLine();
    std::string line_; ///< where a line is put together, kept from battle to battle
};

} // namespace game
