/*
 * Shows a card of controls whose text comes from one of three tables, picked by touch support and
 * then by the number of players. IsDue tells whether the current battle should open with it, Show
 * fills the labels and notes the time, and Update waits for a press, stores the seen flag and
 * calls back to the scene. The flag stored there is what makes IsDue answer no later on.
 */
#include "game/battle_scene/menu/ControlsCard.h"

#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "game/core/MenuFactory.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

/// One text in the three languages: English, traditional and simplified Chinese.
struct Text {
    std::string_view english;
    std::string_view traditional;
    std::string_view simplified;
};

using Card = std::array<Text, ControlsCard::kLines>;

constexpr Text kPowerUps{"1-6: use your power-ups", "1-6：使用道具", "1-6：使用道具"};
// Two players have no helper tank to call, so one stock button fewer.
constexpr Text kPowerUpsOfTwo{"1-5: use your power-ups", "1-5：使用道具", "1-5：使用道具"};
constexpr Text kPause{"Esc: pause     C: take a picture", "Esc：暫停     C：拍照", "Esc：暂停     C：拍照"};
constexpr Text kBase{"Keep the star base standing!", "守住星星基地!", "守住星星基地!"};

// Each table must list kLines rows: a row too many does not compile, but a missing one would
// compile and show as an empty line.
constexpr Card kKeyboard{{
    {"Arrow keys: drive", "方向鍵：移動", "方向键：移动"},
    {"Space: fire", "空白鍵：射擊", "空格键：射击"},
    kPowerUps,
    kPause,
    kBase,
}};

constexpr Card kTwoPlayers{{
    {"Player 1: W A S D drive, Left Shift fires", "玩家1：W A S D 移動，左 Shift 射擊",
     "玩家1：W A S D 移动，左 Shift 射击"},
    {"Player 2: arrow keys drive, Right Shift fires", "玩家2：方向鍵移動，右 Shift 射擊",
     "玩家2：方向键移动，右 Shift 射击"},
    kPowerUpsOfTwo,
    kPause,
    kBase,
}};

constexpr Card kTouch{{
    {"Lower left: drive", "左下：移動", "左下：移动"},
    {"Lower right: fire", "右下：射擊", "右下：射击"},
    {"Upper left: power-ups, pause, picture", "左上：道具、暫停、拍照", "左上：道具、暂停、拍照"},
    {"Hold a power-up to read what it does", "按住道具可查看說明", "按住道具可查看说明"},
    kBase,
}};

constexpr Text kTitle{"Controls", "操作方法", "操作方法"};
constexpr Text kPressKey{"Press any key to begin", "按任意鍵開始", "按任意键开始"};
constexpr Text kTap{"Tap to begin", "輕觸開始", "轻触开始"};

std::string_view In(int language, const Text& text)
{
    return CCMenu::InLanguage(language, text.english, text.traditional, text.simplified);
}

} // namespace

ControlsCard* ControlsCard::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    engine::SceneObject* object = kit.Menu(parent, "ControlsCard", {600, 420});
    auto* card = object->AddComponent<ControlsCard>();
    card->title = kit.Label(object, "Title", {0, 160}, 40, MenuFactory::kTitleColor, 540);
    for (int i = 0; i < kLines; ++i) {
        // Rows go down in steps of 50 from 92, so the fifth lies at -108, above the footer at
        // -168. Raising kLines means moving the footer too.
        card->lines[static_cast<std::size_t>(i)] =
            kit.Label(object, "Line", {0, 92 - 50.0f * static_cast<float>(i)}, 26, MenuFactory::kTextColor, 540);
    }
    card->footer = kit.Label(object, "Footer", {0, -168}, 26, MenuFactory::kTitleColor, 540);
    return card;
}

bool ControlsCard::Seen() { return GameControl::LoadBoolValue(kSeenKey); }

void ControlsCard::SetSeen(bool seen) { GameControl::SaveBoolValue(kSeenKey, seen); }

bool ControlsCard::IsDue()
{
    const BattleSetup& battle = CampaignProgress::current();
    // Asking stores nothing, so the card stays due until SetSeen(true). The answer depends on the
    // current battle setup, which must be in place before the call.
    return !Seen() && !battle.autoplay && !battle.recorded && !battle.unattended;
}

void ControlsCard::Show()
{
    const int language = GameControl::share().language();
    const bool touch = engine::Input::touchSupported();
    // Touch is tested first, so a touch device gets the touch card in two-player mode as well.
    const Card& card = touch ? kTouch : GameControl::share().IsTwoPlayMode() ? kTwoPlayers : kKeyboard;
    title->SetText(std::string(In(language, kTitle)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->SetText(std::string(In(language, card[i])));
    }
    footer->SetText(std::string(In(language, touch ? kTap : kPressKey)));
    // Unscaled time keeps running when the game's time scale is zero, so the grace period still
    // ends while the battle waits.
    shownAt = engine::Time::unscaledTime();
    CCMenu::Show();
}

void ControlsCard::Update()
{
    // A press within the grace is not remembered. With the card opened at 10.0, one at 10.3 is
    // dropped and one at 10.5 closes it.
    if (engine::Time::unscaledTime() - shownAt < kGraceSeconds || !engine::Input::anyKeyDown()) {
        return;
    }
    SetSeen(true);
    CallFunction("BackFromControlsCard");
}

} // namespace game
