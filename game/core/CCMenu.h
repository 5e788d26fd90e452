#pragma once
// The base of every menu: shows and hides its object and asks its scene controller for changes by
// message name, so a menu never needs the controller's class. Every menu is a focus group: its buttons
// are reached by the keyboard and a game pad without code of its own.
#include <initializer_list>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UIFocusGroup.h"

namespace engine {
class UILabel;
}

namespace game {

class CCMenu : public engine::UIFocusGroup {
public:
    // Set up with the scene
    /// The scene controller's object that hears this menu's messages; none: the menu sends nothing.
    engine::ObjectHandle mainControl;

    // Showing
    /// Makes ahead what the menu will show (texts of the current language), so that showing it in play
    /// allocates as little as it can; a menu with nothing to make does nothing.
    virtual void Prepare() {}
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

protected:
    /// The sequence that reveals the menu line by line when it shows; none (the menu shows whole) here.
    virtual engine::Sequence Reveal() { return {}; }
    /// Makes the reveal now (a battle's start), for StartReveal to begin without allocating.
    void MakeRevealAhead();
    /// Begins the reveal made ahead, or a new one (none was made, or it could not begin: the menu was
    /// switched off since).
    void StartReveal();
    /// Takes `language` for the menu's texts: true when they are to be made (the first time, or another
    /// language).
    bool TakeLanguage(int language);
    /// Makes the pictures of these labels' texts now, at the screen's scale (nothing without a screen), so
    /// the menu's first showing draws no glyph for them.
    void DrawAhead(std::initializer_list<engine::UILabel*> labels) const;

private:
    engine::Sequence reveal_;
    int language_ = -1;
};

} // namespace game
