#include "game/battle_scene/StockTip.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/ControlButton.h"
#include "game/core/ItemText.h"
#include "game/progress/GameControl.h"

namespace game {

int StockTip::Target() const
{
    for (int i = 0; i < kButtons; ++i) {
        const ControlButton* button = buttons[static_cast<std::size_t>(i)];
        if (button && button->sceneObject().activeInHierarchy() && button->isHeldToRead()) {
            return i;
        }
    }
    if (!root || !engine::Input::mousePresent()) {
        return -1;
    }
    const engine::Vector2 mouse = engine::Input::mousePosition();
    for (int i = 0; i < kButtons; ++i) {
        ControlButton* button = buttons[static_cast<std::size_t>(i)];
        if (button && button->sceneObject().activeInHierarchy() && button->box() &&
            button->box()->HitTest(*root, mouse)) {
            return i;
        }
    }
    return -1;
}

void StockTip::Start() { Show(-1); }

void StockTip::Update()
{
    const int target = Target();
    if (target != shown_) {
        Show(target);
    }
}

void StockTip::Show(int index)
{
    shown_ = index;
    if (panel) {
        panel->SetActive(index >= 0);
    }
    if (index < 0 || !title || !line) {
        return;
    }
    const int language = GameControl::share().language();
    const ItemText& item = ItemText::Of(items[static_cast<std::size_t>(index)]);
    title->SetText(ItemText::In(item.name, language));
    line->SetText(ItemText::In(item.line, language));
    language_ = language;
}

} // namespace game
