/*
 * Sells power-ups and extra lives for coins. Show writes the fixed texts, fetches the progress and
 * calls UpdateMenuStatus, which derives button states and counts from the balance. Each buy
 * handler passes Buy a price and the GameStatus field to raise; Buy checks the balance, changes
 * and saves the progress, then runs UpdateMenuStatus again, so the menu keeps no copy of the
 * numbers. The free-coin and return buttons only send messages to the scene's controller.
 */
#include "game/main_scene/MainUseCoinMenu.h"

#include <string>

#include "game/core/GameLog.h"
#include "engine/ui/UILabel.h"
#include "game/core/CCAmount.h"
#include "game/core/CCButton.h"
#include "game/core/ItemText.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr MainText kContain{"You Have:", "現在你有:", "现在你有:"};
constexpr MainText kFree{"Free\n40 Coins", "免費\n40硬幣", "免费\n40硬币"};
constexpr MainText kReturn{"Return", "返回", "返回"};
constexpr MainText kMaxLife{"Upgrade to {0} Life per game", "升級至每局{0}隻", "升级至每局{0}只"};

// Prices; the time stop's button opens only at 60 coins, though it costs 25.
constexpr int kLevelUpPrice = 20;
constexpr int kShieldPrice = 20;
constexpr int kRepairPrice = 30;
constexpr int kRadiationPrice = 30;
constexpr int kHelperPrice = 60;
constexpr int kTimeStopPrice = 25;
// Used for the button alone, while Buy checks the price. A purchase at 60 coins leaves 35, so the
// button closes again.
constexpr int kTimeStopThreshold = 60;
constexpr int kMaxLifePrice = 2000;

void Enable(CCButton* button, bool state)
{
    if (button) {
        button->ClickEnable(state);
    }
}

void Count(CCAmount* amount, int number)
{
    if (amount) {
        amount->ConfigAmount(number);
    }
}

// Puts the number in place of the first "{0}"; a text without one comes back unchanged. The mark
// lets each language place the number where its grammar needs it.
std::string Format(std::string_view format, int number)
{
    std::string text(format);
    if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(number));
    }
    return text;
}

} // namespace

MainUseCoinMenu::MainUseCoinMenu()
{
    On("OnClickBuyLevelUp", &MainUseCoinMenu::OnClickBuyLevelUp);
    On("OnClickBuyshield", &MainUseCoinMenu::OnClickBuyshield);
    On("OnClickBuyRepair", &MainUseCoinMenu::OnClickBuyRepair);
    On("OnClickBuyRadiation", &MainUseCoinMenu::OnClickBuyRadiation);
    On("OnClickBuyHelper", &MainUseCoinMenu::OnClickBuyHelper);
    On("OnClickBuyTimeStop", &MainUseCoinMenu::OnClickBuyTimeStop);
    On("OnClickBuyMaxLife", &MainUseCoinMenu::OnClickBuyMaxLife);
    On("OnClickFreeButton", &MainUseCoinMenu::OnClickFreeButton);
    On("OnClickReturnButton", &MainUseCoinMenu::OnClickReturnButton);
}

void MainUseCoinMenu::Show()
{
    const int language = GameControl::share().language();
    if (containLabel) {
        containLabel->SetText(kContain.In(language));
    }
    if (freeButton) {
        freeButton->ChangeText(kFree.In(language));
    }
    if (returnButton) {
        returnButton->ChangeText(kReturn.In(language));
    }
    for (int i = 0; i < kArticles; ++i) {
        if (engine::UILabel* about = aboutLabels[static_cast<size_t>(i)]) {
            // The item code comes from the same row as the label, so both arrays must be filled in
            // the same order.
            const ItemText& item = ItemText::Of(aboutItems[static_cast<size_t>(i)]);
            about->SetText(std::string(ItemText::In(item.name, language)) + " : " +
                           std::string(ItemText::In(item.line, language)));
        }
    }
    // Needed before UpdateMenuStatus, which reads the progress without a null check.
    status = &GameStatus::share();
    UpdateMenuStatus();
    CCMenu::Show();
}

void MainUseCoinMenu::UpdateMenuStatus()
{
    // One reading of the balance decides all the buttons: with 30 coins, level-up, shield, repair
    // and radiation can be bought, while the helper, the time stop and the extra life stay closed.
    const int n = status->coins;
    Enable(levelUpButton, n >= kLevelUpPrice);
    Enable(shieldButton, n >= kShieldPrice);
    Enable(repairButton, n >= kRepairPrice);
    Enable(radiationButton, n >= kRadiationPrice);
    Enable(helperButton, n >= kHelperPrice);
    Enable(timeStopButton, n >= kTimeStopThreshold);
    Enable(maxLifeButton, n >= kMaxLifePrice);
    if (maxLifeMessage) {
        // The caption names the life count after the purchase: with a maximum of 3 it offers 4.
        maxLifeMessage->SetText(Format(kMaxLife.In(GameControl::share().language()), status->maxLife + 1));
    }
    Count(coins, n);
    Count(levelUp, status->levelup);
    Count(shield, status->shield);
    Count(repair, status->repair);
    Count(radiation, status->radiation);
    Count(helper, status->helper);
    Count(timeStop, status->timeStop);
}

// Each handler pairs a price with a field of the progress; a new article needs such a pair, a
// bound message name and a line in UpdateMenuStatus.
void MainUseCoinMenu::OnClickBuyLevelUp() { Buy(kLevelUpPrice, &GameStatus::levelup); }
void MainUseCoinMenu::OnClickBuyshield() { Buy(kShieldPrice, &GameStatus::shield); }
void MainUseCoinMenu::OnClickBuyRepair() { Buy(kRepairPrice, &GameStatus::repair); }
void MainUseCoinMenu::OnClickBuyRadiation() { Buy(kRadiationPrice, &GameStatus::radiation); }
void MainUseCoinMenu::OnClickBuyHelper() { Buy(kHelperPrice, &GameStatus::helper); }
void MainUseCoinMenu::OnClickBuyTimeStop() { Buy(kTimeStopPrice, &GameStatus::timeStop); }
void MainUseCoinMenu::OnClickBuyMaxLife() { Buy(kMaxLifePrice, &GameStatus::maxLife); }

void MainUseCoinMenu::OnClickFreeButton() { CallFunction("ShowFreeCoinMenu"); }

void MainUseCoinMenu::OnClickReturnButton() { CallFunction("BackFromUseCoinMenu"); }

void MainUseCoinMenu::Buy(int price, int GameStatus::*stock)
{
    // A purchase sent by name can arrive before the menu was ever shown, when Show has not yet set
    // this.
    if (!status) {
        status = &GameStatus::share();
    }
    // The buttons guard the prices; this keeps a click that slipped past them (a key binding, a
    // message sent by name) from ever taking the balance below 0.
    if (status->coins < price) {
        GameLog::Print("coin shop: a purchase of " + std::to_string(price) + " coins with only " +
                             std::to_string(status->coins) + " refused");
        return;
    }
    // With 45 coins, a repair leaves 15 and adds one to the repair stock; the refresh below then
    // closes all the buy buttons, as the cheapest article costs 20.
    status->coins -= price;
    status->*stock = GameStatus::Sum(status->*stock, 1);
    // Stored before the menu shows the result: leaving right after buying loses nothing.
    status->SaveBasicData();
    // Run after each purchase because the lower balance can close other articles' buttons too, not
    // just the one clicked.
    UpdateMenuStatus();
}

} // namespace game
