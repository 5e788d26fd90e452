#pragma once
// Builds the widgets menus are made of, in one look for the whole game: a shade over the battle, a
// panel, captions, wide buttons with their caption, pictures and groups. Every menu of both scenes is
// laid out with it, so they read alike and stay above the heads-up display.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
class SceneObject;
class UILabel;
class UISprite;
}

namespace game {

class CCButton;

class MenuFactory {
public:
    /// Pictures come from `atlas` (the UI atlas); a null atlas builds the same menus without pictures.
    /// Widgets are drawn from `depth` up.
    explicit MenuFactory(std::shared_ptr<engine::SpriteAtlas> atlas, int depth = 100);

    // Colours of the menus' texts
    static constexpr engine::Color kTextColor{1, 1, 1, 1};
    static constexpr engine::Color kTitleColor{1, 0.85f, 0.3f, 1};
    static constexpr engine::Color kDefeatColor{1, 0.45f, 0.4f, 1};

    // Widgets
    /// A menu's object under `parent`, created inactive: a dark sheet over the whole screen when `shade`,
    /// and a panel of `panelSize` centred at `panelCentre`.
    engine::SceneObject* Menu(engine::SceneObject* parent, std::string name, engine::Vector2 panelSize,
                              engine::Vector2 panelCentre = {0, 0}, bool shade = true) const;
    /// An empty object at `position`, to show and hide widgets together.
    engine::SceneObject* Group(engine::SceneObject* parent, std::string name, engine::Vector2 position) const;
    /// A text at `position`; `maxWidth` (UI pixels) shrinks a longer text to fit.
    engine::UILabel* Label(engine::SceneObject* parent, std::string name, engine::Vector2 position, int fontSize,
                           engine::Color color = kTextColor, float maxWidth = 0) const;
    /// A wide button with a caption ("button", "button-green" ... with its "-pressed" look).
    CCButton* Button(engine::SceneObject* parent, std::string name, engine::Vector2 position,
                     std::string_view sprite, engine::Vector2 size, int fontSize = 28) const;
    engine::UISprite* Picture(engine::SceneObject* parent, std::string name, std::string_view sprite,
                              engine::Vector2 position, engine::Vector2 size, int depthAbove = 2) const;

    /// A row "Caption : (icon) x 12", centred on its icon, shown and hidden as one group.
    struct CountRow {
        engine::SceneObject* group = nullptr;
        engine::UILabel* caption = nullptr;
        engine::UILabel* count = nullptr;
    };
    CountRow Count(engine::SceneObject* parent, std::string name, engine::Vector2 position, std::string_view icon,
                   engine::Vector2 iconSize) const;

    const std::shared_ptr<engine::SpriteAtlas>& atlas() const { return atlas_; }

private:
    std::shared_ptr<engine::SpriteAtlas> atlas_;
    int depth_;
};

} // namespace game
