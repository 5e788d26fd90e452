#pragma once
// A share code as the player passes it on: on the desktop the code itself; in the browser a link to the
// page that opens the board in the construction scene ("…/index.html#map=CODE"), which also goes into the
// address bar and, where the browser lets the page write it, onto the system's clipboard.
#include <string>

namespace game {

class BoardLink {
public:
    static constexpr const char* kMark = "#map=";

    /// The text to put on the clipboard for `code`.
    static std::string Share(const std::string& code);
};

} // namespace game
