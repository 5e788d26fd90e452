/*
 * Builds UI elements as new child objects, all drawing their sprites from the factory's one atlas.
 * Place makes the object at its local position, and Panel, Picture and Label each add one
 * component to it. Button and Amount are put together from those three and then add the game's own
 * components to the same object. Callers get the component back and can go on adjusting it.
 */
#include "game/scenes/UiFactory.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCAmount.h"
#include "game/core/CCButton.h"

namespace game {

using engine::SceneObject;
using engine::Vector2;

namespace {

/// The 9-slice borders of the UI atlas's stretchable pictures, in their pixels.
float BorderOf(std::string_view sprite)
{
    if (sprite.starts_with("button")) {
        return 14;
    }
    // Must be tested before the general panel prefix, which also matches this name and would give
    // it a border of 24 instead of 14.
    if (sprite == "panel-header") {
        return 14;
    }
    if (sprite.starts_with("panel")) {
        return 24;
    }
    return 0;
}

SceneObject* Place(std::string_view name, SceneObject* parent, Vector2 at)
{
    SceneObject* object = engine::CreateObject(std::string(name), parent);
    object->transform().SetLocalPosition({at.x, at.y, 0});
    return object;
}

} // namespace

engine::UISprite* UiFactory::Panel(SceneObject* parent, std::string_view sprite, Vector2 at, Vector2 size,
                                   int depth) const
{
    auto* picture = Place(sprite, parent, at)->AddComponent<engine::UISprite>();
    picture->atlas = atlas_;
    picture->SetSpriteName(sprite);
    if (const float border = BorderOf(sprite); border > 0) {
        picture->SetBorder({border, border, border, border});
    }
    picture->size = size;
    picture->depth = depth;
    return picture;
}

engine::UISprite* UiFactory::Picture(SceneObject* parent, std::string_view sprite, Vector2 at, int depth) const
{
    auto* picture = Place(sprite, parent, at)->AddComponent<engine::UISprite>();
    picture->atlas = atlas_;
    picture->SetSpriteName(sprite);
    picture->MakePixelPerfect();
    picture->depth = depth;
    return picture;
}

engine::UILabel* UiFactory::Label(SceneObject* parent, Vector2 at, int fontSize, int depth, engine::Color color,
                                  float maxWidth) const
{
    auto* label = Place("Label", parent, at)->AddComponent<engine::UILabel>();
    label->fontSize = fontSize;
    label->depth = depth;
    label->color = color;
    label->maxWidth = maxWidth;
    return label;
}

CCButton* UiFactory::Button(SceneObject* parent, std::string_view sprite, Vector2 at, SceneObject* target,
                            std::string handler, int depth, Vector2 size, int fontSize, int index) const
{
    // A positive width asks for a stretched panel with a text label; otherwise the button is a
    // picture at its sprite's own size and its label is left unset.
    const bool wide = size.x > 0;
    engine::UISprite* picture = wide ? Panel(parent, sprite, at, size, depth) : Picture(parent, sprite, at, depth);
    SceneObject& object = picture->sceneObject();
    // Replaces the sprite name given by Place, so the object can be found by its handler; this has
    // to come before handler is moved away below.
    object.SetName(handler);
    auto* press = object.AddComponent<engine::UIButton>();
    press->target = picture;
    press->SetNormalSpriteName(sprite);
    press->SetPressedSpriteName(std::string(sprite) + "-pressed");
    auto* button = object.AddComponent<CCButton>();
    button->image = picture;
    button->button = press;
    if (wide) {
        // The label sits one depth above the picture and wraps or fits within 12 units less on
        // each side: a width of 200 leaves 176.
        button->label = Label(&object, {0, 2}, fontSize, depth + 1, engine::Color::white(), size.x - 24);
    }
    button->ConfigButton(target, std::move(handler), index);
    return button;
}

CCAmount* UiFactory::Amount(SceneObject* parent, Vector2 at, int fontSize, int depth) const
{
    engine::UILabel* label = Label(parent, at, fontSize, depth, {1, 0.92f, 0.55f, 1});
    // Right alignment and a pivot on the right edge keep that edge at the given position, so a
    // longer number grows to the left.
    label->alignment = engine::TextAlignment::Right;
    label->pivot = {1, 0.5f};
    auto* amount = label->sceneObject().AddComponent<CCAmount>();
    amount->amount = label;
    return amount;
}

} // namespace game
