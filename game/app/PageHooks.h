#pragma once
// The functions the game's page calls by name in the browser (its tests write a preference, reload and
// read it back, and quit as the menus do). Only the browser build has them.
namespace game {

class PageHooks {
public:
    /// Keeps the hooks in the linked program: the page finds them by name, nothing else calls them.
    static void Keep();
};

} // namespace game
