/*
 * Hands a picture or an invitation to the player's surroundings and words the note that tells them
 * so. ShareImage asks the platform to share first and copies the picture's path when that is
 * refused, while ShareLink goes straight to the clipboard. Either copy replaces what the clipboard
 * held, and both add a line to the game's log.
 */
#include "game/device/ShareManager.h"

#include <string>

#include "engine/backend/Clipboard.h"
#include "engine/platform/Application.h"
#include "game/core/CCMenu.h"
#include "game/progress/GameControl.h"
#include "game/core/GameLog.h"

namespace game {

namespace {

// Strips blanks alone: a tab or line break at the end stays, and a text of nothing but blanks
// comes back empty.
std::string TrimmedRight(std::string text)
{
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Asks hasShare first, so a note can be worded while there is no GameControl; language 0 stands in
// then.
int Language() { return GameControl::hasShare() ? GameControl::share().language() : 0; }

} // namespace

std::string ShareManager::ShareImage(std::string_view fileName)
{
    const int language = Language();
    // On success the player has already had one of the two notes passed in, so a note returned
    // here would tell them twice.
    if (engine::Application::SharePicture(std::string(fileName),
                                          CCMenu::InLanguage(language, "Picture shared", "圖片已分享", "图片已分享"),
                                          CCMenu::InLanguage(language, "Picture saved to your downloads",
                                                             "圖片已存到下載", "图片已保存到下载"))) {
        return {};
    }
    engine::Clipboard::SetText(fileName);
    GameLog::Print("ShareManager: the picture's path is on the clipboard: " + std::string(fileName));
    return std::string(CCMenu::InLanguage(language, "Picture saved, its place copied: ", "圖片已儲存，位置已複製：",
                                          "图片已保存，位置已复制：")) +
           std::string(fileName);
}

std::string ShareManager::ShareLink(std::string_view title, std::string_view text, std::string_view link)
{
    // The invitation text comes with a blank on each side to sit between words; on its own line the
    // trailing one would only be noise.
    const std::string message = TrimmedRight(std::string(title) + std::string(text)) + "\n" + std::string(link);
    engine::Clipboard::SetText(message);
    GameLog::Print("ShareManager: the invitation is on the clipboard: " + std::string(link));
    return std::string(CCMenu::InLanguage(Language(), "Invitation copied: paste it to a friend",
                                          "邀請已複製，貼上傳給朋友", "邀请已复制，粘贴发给朋友"));
}

} // namespace game
