/*
 * Maps the three language buttons to language constants and hands them to Choose, which saves the
 * language first and only then asks to go back, so the choice is stored before the next menu is
 * requested.
 */
#include "game/main_scene/MainLanguageMenu.h"

#include "game/progress/GameControl.h"

namespace game {

MainLanguageMenu::MainLanguageMenu()
{
    On("OnClickEnglish", &MainLanguageMenu::OnClickEnglish);
    On("OnClickTri", &MainLanguageMenu::OnClickTri);
    On("OnClickSim", &MainLanguageMenu::OnClickSim);
}

void MainLanguageMenu::OnClickEnglish() { Choose(LANGUAGE_ENGLISH); }

void MainLanguageMenu::OnClickTri() { Choose(LANGUAGE_CHINESE_T); }

void MainLanguageMenu::OnClickSim() { Choose(LANGUAGE_CHINESE_S); }

void MainLanguageMenu::Choose(int language)
{
    GameControl::share().SaveGameLanguage(language);
    CallFunction("BackFromLanguageMenu");
}

} // namespace game
