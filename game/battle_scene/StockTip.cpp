/*
 * Polls on each update for the stock button being held or hovered, and redraws the tip only when
 * the answer differs from what is on display. Update gets an index from Target, -1 for none, and
 * hands a change to Show, which switches the panel and fills both labels in the current language.
 * A use line that had to shrink to fit goes through InTwoLines.
 */
#include "game/battle_scene/StockTip.h"

#include <cctype>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/ControlButton.h"
#include "game/core/ItemText.h"
#include "game/progress/GameControl.h"

namespace game {

int StockTip::Target() const
{
    // A held button wins over the mouse, so this pass runs to its end before any hit test. Among
    // several held, the lowest index is returned.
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
    // Stored before the early return below, so hiding the tip, or lacking a label, also counts as
    // done and Update does not call again every time.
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
    const std::string_view use = ItemText::In(item.line, language);
    line->SetText(use);
    // A line too long for the tip's width is broken in two rather than shrunk below a readable size.
    if (root && engine::RenderDevice::available()) {
        line->Refresh(*root);
        if (line->fittedFontSize() < static_cast<float>(line->fontSize)) {
            line->SetText(InTwoLines(use));
        }
    }
    language_ = language;
}

std::string StockTip::InTwoLines(std::string_view text)
{
    // After a space or a Chinese comma, the nearest to the middle; without either, between the two
    // characters nearest it.
    const std::string_view comma = "\xEF\xBC\x8C";
    const std::size_t middle = text.size() / 2;
    std::size_t best = std::string_view::npos;
    // Offsets 0 and size are refused because they would leave one line empty. The comparison is
    // strict, so a tie keeps the earlier break: "abc def ghij" has its middle at 6 and breaks
    // possible at 4 and 8, and 4 stays.
    auto consider = [&](std::size_t at) {
        if (at > 0 && at < text.size() &&
            (best == std::string_view::npos || (at > middle ? at - middle : middle - at) <
                                                   (best > middle ? best - middle : middle - best))) {
            best = at;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])))) {
            consider(i + 1); // not between a number and its unit ("15 s")
        } else if (text.substr(i, comma.size()) == comma) {
            consider(i + comma.size());
        }
    }
    // Three characters of three bytes each put the middle at byte 4, inside the second one, so
    // best steps back to 3.
    if (best == std::string_view::npos) {
        // Where a character starts (not a UTF-8 continuation byte).
        for (best = middle; best > 0 && (static_cast<unsigned char>(text[best]) & 0xC0) == 0x80; --best) {
        }
    }
    // Empty text, or a single character that best backed out of to 0, comes back unbroken.
    if (best == 0 || best >= text.size()) {
        return std::string(text);
    }
    std::string_view first = text.substr(0, best);
    while (!first.empty() && first.back() == ' ') {
        first.remove_suffix(1);
    }
    return std::string(first) + "\n" + std::string(text.substr(best));
}

} // namespace game
