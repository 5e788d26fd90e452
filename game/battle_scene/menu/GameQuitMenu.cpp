/*
 * Asks whether to leave the battle and passes the answer on by function name. Create builds the
 * question and two buttons, whose handler names the constructor ties to the methods; Show fills in
 * the texts, and each answer only calls a named function, leaving the quitting or resuming to
 * whoever answers to it.
 */
#include "game/battle_scene/menu/GameQuitMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/core/CCButton.h"
#include "game/core/MenuFactory.h"
#include "game/progress/GameControl.h"

namespace game {

GameQuitMenu* GameQuitMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    engine::SceneObject* object = kit.Menu(parent, "GameQuitMenu", {460, 260});
    auto* menu = object->AddComponent<GameQuitMenu>();
    menu->label[0] = kit.Label(object, "Question", {0, 50}, 40, MenuFactory::kTitleColor, 400);
    CCButton* yes = kit.Button(object, "Yes", {-100, -55}, "button-red", {170, 64});
    yes->ConfigButton(object, "OnClickYesButton", 0);
    // The button's own caption is kept here, so that Show can set all three texts through one
    // array.
    menu->label[1] = yes->label;
    CCButton* no = kit.Button(object, "No", {100, -55}, "button-green", {170, 64});
    no->ConfigButton(object, "OnClickNoButton", 0);
    menu->label[2] = no->label;
    menu->firstFocus = no->button; // a slip of Return keeps the battle
    return menu;
}

GameQuitMenu::GameQuitMenu()
{
    On("OnClickYesButton", &GameQuitMenu::OnClickYesButton);
    On("OnClickNoButton", &GameQuitMenu::OnClickNoButton);
}

// The texts are set at each showing, so a change of language takes effect the next time the menu
// opens.
void GameQuitMenu::Show()
{
    const int language = GameControl::share().language();
    label[0]->SetText(InLanguage(language, "Quit Game?", "離開遊戲?", "离开游戏?"));
    label[1]->SetText(InLanguage(language, "Yes", "是", "是"));
    label[2]->SetText(InLanguage(language, "No", "否", "否"));
    CCMenu::Show();
}

void GameQuitMenu::OnClickYesButton() { CallFunction("QuitGame"); }

void GameQuitMenu::OnClickNoButton() { CallFunction("BackFromQuitGameMenu"); }

} // namespace game
