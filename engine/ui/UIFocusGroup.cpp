#include "engine/ui/UIFocusGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"

namespace engine {

namespace {

bool AnyDown(std::initializer_list<KeyCode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [](KeyCode key) { return Input::GetKeyDown(key); });
}

/// The middle of the button's box, in world space (the UI root's units).
Vector2 Centre(const UIButton& button)
{
    const Rect box = button.touchRect();
    return button.transform().TransformPoint(Vector2{box.x + box.width * 0.5f, box.y + box.height * 0.5f});
}

/// Whether the two buttons' boxes share some of their width (`across` (1, 0)) or height ((0, 1)), in
/// world space: one then lies straight ahead of the other, however far their middles are apart.
bool SideBySide(const UIButton& a, const UIButton& b, Vector2 across)
{
    const auto span = [across](const UIButton& button) {
        const Rect box = button.touchRect();
        const Vector2 low = button.transform().TransformPoint(Vector2{box.x, box.y});
        const Vector2 high = button.transform().TransformPoint(Vector2{box.x + box.width, box.y + box.height});
        const float from = low.x * across.x + low.y * across.y;
        const float to = high.x * across.x + high.y * across.y;
        return std::pair{std::min(from, to), std::max(from, to)};
    };
    const auto [aLow, aHigh] = span(a);
    const auto [bLow, bHigh] = span(b);
    return aLow < bHigh && bLow < aHigh;
}

} // namespace

bool UIFocusGroup::focusShown() const { return keyUsed_ || !Input::touchSupported(); }

void UIFocusGroup::OnEnable()
{
    focus_ = {};
}

bool UIFocusGroup::HasBack() const { return backButton != nullptr || static_cast<bool>(onBack); }

UIButton* UIFocusGroup::Current(const std::vector<UIButton*>& buttons)
{
    UIButton* current = focus_.Get();
    if (current && std::find(buttons.begin(), buttons.end(), current) != buttons.end()) {
        return current;
    }
    // The focused button went (greyed, hidden): the first focus again, else the first button.
    if (firstFocus && std::find(buttons.begin(), buttons.end(), firstFocus) != buttons.end()) {
        current = firstFocus;
    } else {
        current = buttons.empty() ? nullptr : buttons.front();
    }
    focus_ = current;
    return current;
}

UIButton* UIFocusGroup::Nearest(const std::vector<UIButton*>& buttons, const UIButton& from, Vector2 direction)
{
    // The next button that way: ahead of the focused one, straight ahead preferred over aside. A button
    // much further aside than ahead (a few pixels to the left, but in the row above) is that way only
    // when nothing lies nearer the arrow's line; one whose box shares some of the focused one's width
    // (down from the end of a wide row to a narrow button under its middle) is in line however far aside.
    const Vector2 start = Centre(from);
    const Vector2 across{std::fabs(direction.y), std::fabs(direction.x)};
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    bool bestInLine = false;
    for (UIButton* button : buttons) {
        if (button == &from) {
            continue;
        }
        const Vector2 delta = Centre(*button) - start;
        const float along = delta.x * direction.x + delta.y * direction.y;
        if (along < 1) {
            continue;
        }
        const float aside = std::fabs(delta.x * direction.y - delta.y * direction.x);
        const bool inLine = aside <= along * 2 || SideBySide(from, *button, across);
        const float score = along + aside * 2;
        if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            bestScore = score;
            best = button;
            bestInLine = inLine;
        }
    }
    return best;
}

void UIFocusGroup::TakeKeys(const std::vector<UIButton*>& buttons)
{
    if (!takesKeys) {
        return;
    }
    if (HasBack() && AnyDown({KeyCode::Escape, KeyCode::Backspace})) {
        keyUsed_ = true;
        if (backButton) {
            if (backButton->acceptsInput()) {
                backButton->Click();
            }
        } else {
            const std::function<void()> back = onBack; // it may hide this group
            back();
        }
        return;
    }
    UIButton* current = Current(buttons);
    if (!current) {
        return;
    }
    static constexpr struct {
        KeyCode key;
        Vector2 direction;
    } kMoves[] = {{KeyCode::UpArrow, {0, 1}},
                  {KeyCode::DownArrow, {0, -1}},
                  {KeyCode::LeftArrow, {-1, 0}},
                  {KeyCode::RightArrow, {1, 0}}};
    for (const auto& move : kMoves) {
        if (Input::GetKeyDown(move.key)) {
            // The first key on a touch screen only shows where the focus is.
            if (keyUsed_ || !Input::touchSupported()) {
                if (UIButton* next = Nearest(buttons, *current, move.direction)) {
                    current = next;
                }
            }
            keyUsed_ = true;
            focus_ = current;
            return;
        }
    }
    if (Input::GetKeyDown(KeyCode::Tab)) {
        // Tab walks the buttons in order, Shift+Tab back, round the ends.
        const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        const auto at = std::find(buttons.begin(), buttons.end(), current) - buttons.begin();
        const auto count = static_cast<std::ptrdiff_t>(buttons.size());
        focus_ = buttons[static_cast<size_t>((at + (back ? count - 1 : 1)) % count)];
        keyUsed_ = true;
        return;
    }
    if (AnyDown({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space})) {
        keyUsed_ = true;
        current->Click();
    }
}

} // namespace engine
