#include "game/core/MenuFactory.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCButton.h"

namespace game {

namespace {

// Depths above the menu's base: the shade, the panel, pictures and buttons, then texts on top.
constexpr int kShadeDepth = 0;
constexpr int kPanelDepth = 1;
constexpr int kTextDepth = 4;
// Borders of the 9-sliced pictures, as drawn by the art generator.
constexpr engine::UIBorder kPanelBorder{24, 24, 24, 24};
constexpr engine::UIBorder kButtonBorder{14, 14, 14, 14};
// Bigger than any screen in UI pixels (a 4:3 screen fitted by width is 852 high, a tall phone more).
constexpr engine::Vector2 kShadeSize{6000, 6000};

engine::SceneObject* Place(engine::SceneObject* parent, std::string name, engine::Vector2 position)
{
    engine::SceneObject* object = engine::CreateObject(std::move(name), parent);
    object->transform().SetLocalPosition({position.x, position.y, 0});
    return object;
}

} // namespace

MenuFactory::MenuFactory(std::shared_ptr<engine::SpriteAtlas> atlas, int depth)
    : atlas_(std::move(atlas)), depth_(depth)
{
}

engine::SceneObject* MenuFactory::Menu(engine::SceneObject* parent, std::string name, engine::Vector2 panelSize,
                                       engine::Vector2 panelCentre, bool shade) const
{
    engine::SceneObject* menu = Place(parent, std::move(name), {0, 0});
    if (shade) {
        engine::UISprite* sheet = Picture(menu, "Shade", "shade", {0, 0}, kShadeSize, kShadeDepth);
        sheet->color = {1, 1, 1, 0.8f};
    }
    engine::UISprite* panel = Picture(menu, "Panel", "panel", panelCentre, panelSize, kPanelDepth);
    panel->SetBorder(kPanelBorder);
    menu->SetActive(false);
    return menu;
}

engine::SceneObject* MenuFactory::Group(engine::SceneObject* parent, std::string name, engine::Vector2 position) const
{
    return Place(parent, std::move(name), position);
}

engine::UILabel* MenuFactory::Label(engine::SceneObject* parent, std::string name, engine::Vector2 position,
                                    int fontSize, engine::Color color, float maxWidth) const
{
    auto* label = Place(parent, std::move(name), position)->AddComponent<engine::UILabel>();
    label->fontSize = fontSize;
    label->color = color;
    label->maxWidth = maxWidth;
    label->depth = depth_ + kTextDepth;
    return label;
}

CCButton* MenuFactory::Button(engine::SceneObject* parent, std::string name, engine::Vector2 position,
                              std::string_view sprite, engine::Vector2 size, int fontSize) const
{
    engine::UISprite* image = Picture(parent, std::move(name), sprite, position, size);
    image->SetBorder(kButtonBorder);
    engine::SceneObject& object = image->sceneObject();
    auto* button = object.AddComponent<engine::UIButton>();
    // Menus are built hidden, so the button's Awake (which would find its picture) has not run yet: give
    // it the picture now, or the looks set below find no atlas and are lost.
    button->target = image;
    button->SetNormalSpriteName(sprite);
    button->SetPressedSpriteName(std::string(sprite) + "-pressed");
    auto* menuButton = object.AddComponent<CCButton>();
    menuButton->image = image;
    menuButton->button = button;
    // The caption stays clear of the rounded ends and shrinks to fit a long translation.
    menuButton->label = Label(&object, "Caption", {0, 2}, fontSize, kTextColor, size.x - 28);
    return menuButton;
}

engine::UISprite* MenuFactory::Picture(engine::SceneObject* parent, std::string name, std::string_view sprite,
                                       engine::Vector2 position, engine::Vector2 size, int depthAbove) const
{
    auto* picture = Place(parent, std::move(name), position)->AddComponent<engine::UISprite>();
    picture->atlas = atlas_;
    picture->SetSpriteName(sprite);
    picture->size = size;
    picture->depth = depth_ + depthAbove;
    return picture;
}

MenuFactory::CountRow MenuFactory::Count(engine::SceneObject* parent, std::string name, engine::Vector2 position,
                                         std::string_view icon, engine::Vector2 iconSize) const
{
    CountRow row;
    row.group = Group(parent, std::move(name), position);
    row.caption = Label(row.group, "Caption", {-28, 0}, 32, kTextColor, 220);
    row.caption->pivot = {1, 0.5f};
    row.caption->alignment = engine::TextAlignment::Right;
    Picture(row.group, "Icon", icon, {8, 0}, iconSize);
    row.count = Label(row.group, "Count", {36, 0}, 32, kTitleColor, 200);
    row.count->pivot = {0, 0.5f};
    row.count->alignment = engine::TextAlignment::Left;
    return row;
}

} // namespace game
