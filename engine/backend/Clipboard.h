#pragma once
// The desktop's clipboard for text. Without a window system (headless runs, logic tests) the text is
// kept in the process, so what was put there can still be read back.
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    /// Puts `text` on the clipboard; false (with a log line) when the desktop refused it, in which case
    /// the text is still kept in the process.
    static bool SetText(std::string_view text);
    /// The clipboard's text: the desktop's when there is a window system, else the kept one.
    static std::string GetText();
};

} // namespace engine
