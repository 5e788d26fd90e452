#pragma once
// Sharing a picture or a link. In a browser a picture goes to its share sheet (or is downloaded), with a
// note to the player in their language. The desktop has no share sheet, so what would be shared goes on
// the clipboard, ready to paste into a chat or a mail: the picture's path, or the link with its title and text.
// Where the game itself must tell the player what happened, each call returns the note to show.
#include <string>
#include <string_view>

namespace game {

class ShareManager {
public:
    /// The note to show the player, in their language; empty when the browser told them itself.
    static std::string ShareImage(std::string_view fileName);
    /// Clipboard: the title and text on the first line, the address on the second. Returns the note to
    /// show the player.
    static std::string ShareLink(std::string_view title, std::string_view text, std::string_view link);
};

} // namespace game
