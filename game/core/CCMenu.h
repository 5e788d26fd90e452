#pragma once
// The base of every menu: shows and hides its object and asks its scene controller for changes by
// message name, so a menu never needs the controller's class. Every menu is a focus group: its buttons
// are reached by the keyboard and a game pad without code of its own.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/UIFocusGroup.h"

namespace game {

class CCMenu : public engine::UIFocusGroup {
public:
    // Set up with the scene
    /// The scene controller's object that hears this menu's messages; none: the menu sends nothing.
    engine::ObjectHandle mainControl;

    // Showing
    /// Activates the menu's object (visible, takes input). Menus fill their texts, then call this.
    virtual void Show();
    /// Deactivates the menu's object (invisible, no input).
    void Hidden();

    // Messages
    /// Sends `functionName` without argument to `mainControl`; a name nobody answers is ignored.
    void CallFunction(std::string_view functionName);

    // Texts
    /// The text of `language`: 1 traditional Chinese, 2 simplified Chinese, English for any other value.
    static std::string_view InLanguage(int language, std::string_view english, std::string_view chineseTraditional,
                                       std::string_view chineseSimplified);
};

} // namespace game
