#pragma once
// Small makers for the widgets every menu is built of: panels, labels, picture buttons with a caption,
// count labels. They keep the scene builders to what is where.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class SpriteAtlas;
class UILabel;
class UISprite;
} // namespace engine

namespace game {

class CCAmount;
class CCButton;

class UiFactory {
public:
    explicit UiFactory(std::shared_ptr<engine::SpriteAtlas> atlas) : atlas_(std::move(atlas)) {}

    // Pictures
    /// A 9-sliced panel of `size` UI pixels ("panel", "panel-light", "panel-header", "shade").
    engine::UISprite* Panel(engine::SceneObject* parent, std::string_view sprite, engine::Vector2 at,
                            engine::Vector2 size, int depth) const;
    /// A picture at its own size.
    engine::UISprite* Picture(engine::SceneObject* parent, std::string_view sprite, engine::Vector2 at,
                              int depth) const;

    // Texts
    engine::UILabel* Label(engine::SceneObject* parent, engine::Vector2 at, int fontSize, int depth,
                           engine::Color color = engine::Color::white(), float maxWidth = 0) const;

    // Buttons
    /// A button whose click sends `handler` (with `index`) to `target`; a wide 9-sliced button when
    /// `size` is given, else the sprite at its own size. The caption is empty until a menu sets it.
    CCButton* Button(engine::SceneObject* parent, std::string_view sprite, engine::Vector2 at,
                     engine::SceneObject* target, std::string handler, int depth,
                     engine::Vector2 size = {0, 0}, int fontSize = 26, int index = 0) const;

    /// A count label ("12 x ") of `fontSize`, right-aligned at `at`.
    CCAmount* Amount(engine::SceneObject* parent, engine::Vector2 at, int fontSize, int depth) const;

    const std::shared_ptr<engine::SpriteAtlas>& atlas() const { return atlas_; }

private:
    std::shared_ptr<engine::SpriteAtlas> atlas_;
};

} // namespace game
