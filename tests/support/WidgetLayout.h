#pragma once
// Where a widget lies in the UI's units, for the tests that check menus keep their texts inside their
// panels and apart in every language and screen shape.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace widgetlayout {

/// The widget's rectangle placed where its object stands (UI units, y up).
inline engine::Rect PlacedRect(const engine::UIWidget& widget)
{
    const engine::Rect local = widget.localRect();
    const engine::Vector3 at = widget.sceneObject().transform().position();
    return {local.x + at.x, local.y + at.y, local.width, local.height};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

/// Where the focus ring is drawn round a button that takes input (UI units, y up).
inline engine::Rect FocusRingRect(const engine::UIButton& button)
{
    const engine::Rect box = button.touchRect();
    const engine::Vector3 at = button.sceneObject().transform().position();
    const float reach = engine::UIRoot::kFocusRingGap + engine::UIRoot::kFocusRingWidth;
    return {box.x + at.x - reach, box.y + at.y - reach, box.width + 2 * reach, box.height + 2 * reach};
}

/// Each text under `menu` that the focus ring of one of its buttons would cross: a text written on the
/// button itself is inside the box and never counts, one beside or under it (a caption) does.
inline std::vector<std::string> TextsUnderFocusRings(engine::SceneObject& menu)
{
    std::vector<engine::UIButton*> buttons;
    menu.GetComponentsInChildren(buttons);
    std::vector<engine::UILabel*> labels;
    menu.GetComponentsInChildren(labels);
    std::vector<std::string> crossed;
    for (const engine::UIButton* button : buttons) {
        if (!button->acceptsInput()) {
            continue;
        }
        const engine::Rect ring = FocusRingRect(*button);
        const engine::Vector3 at = button->sceneObject().transform().position();
        const engine::Rect local = button->touchRect();
        const engine::Rect box{local.x + at.x, local.y + at.y, local.width, local.height};
        for (const engine::UILabel* label : labels) {
            if (!label->isActiveAndEnabled() || label->text().empty()) {
                continue;
            }
            const engine::Rect text = PlacedRect(*label);
            if (!Inside(text, box) && Overlap(text, ring)) {
                crossed.push_back("\"" + label->text() + "\" under the ring of " + button->sceneObject().name());
            }
        }
    }
    return crossed;
}

} // namespace widgetlayout
