/*
 * Puts the quit question and its two answers in the settings' language each time the menu is
 * shown, then either quits the application outright or sends a named message that the main scene's
 * controller turns into a return to its first menu.
 */
#include "game/main_scene/MainQuitMenu.h"

#include "engine/platform/Application.h"
#include "engine/ui/UILabel.h"
#include "game/core/CCButton.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

constexpr MainText kTitle{"Quit Game?", "離開遊戲", "离开游戏"};
constexpr MainText kYes{"Yes", "是", "是"};
constexpr MainText kNo{"No", "否", "否"};

} // namespace

MainQuitMenu::MainQuitMenu()
{
    On("OnClickYesButton", &MainQuitMenu::OnClickYesButton);
    On("OnClickNoButton", &MainQuitMenu::OnClickNoButton);
}

void MainQuitMenu::Show()
{
    // Read on each showing, so a language changed since the last one takes effect.
    const int language = GameControl::share().language();
    if (title) {
        title->SetText(kTitle.In(language));
    }
    if (yesButton) {
        yesButton->ChangeText(kYes.In(language));
    }
    if (noButton) {
        noButton->ChangeText(kNo.In(language));
    }
    CCMenu::Show();
}

// Quitting runs every component's OnApplicationQuit first: the progress and the screen-sleep setting
// are put away there.
void MainQuitMenu::OnClickYesButton() { engine::Application::Quit(); }

void MainQuitMenu::OnClickNoButton() { CallFunction("BackFromQuitMenu"); }

} // namespace game
