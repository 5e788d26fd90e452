#pragma once
// A short line at the top of the board that tells the player what a button did where nothing else shows
// it (a picture saved and its place copied, an invitation copied): over the battle and its menus, for a
// few seconds of real time (the battle may stand still), fading out at the end.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

namespace game {

class BattleNotice : public engine::Component {
public:
    static constexpr float kSeconds = 3.5f;
    static constexpr float kFadeSeconds = 0.5f;
    /// The strip stays a little see-through, so the board still shows under it.
    static constexpr float kStripAlpha = 0.9f;

    // Set up with the scene (the strip under the text, and the text)
    engine::UISprite* strip = nullptr;
    engine::UILabel* label = nullptr;

    /// Shows `text` from now on for kSeconds; an empty text shows nothing.
    void Show(const std::string& text);
    bool isShown() const;

    void Update() override;

private:
    void SetAlpha(float alpha);

    float left = 0;
};

} // namespace game
