/*
 * Shows one promoted game in detail and acts on the two buttons. ShowMenu remembers the chosen key
 * in selectedGame and fills the view from the PromoteLink tables; OnClickDownload later passes
 * that key back to PromoteLink, so the store page depends on the last ShowMenu call. Labels and
 * picture are optional pointers, checked before use.
 */
#include "game/promote/PromoteIconMenu.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"

namespace game {

namespace {

constexpr std::array<const char*, 3> kDownload = {"Download", "下載", "下载"};
constexpr std::array<const char*, 3> kNoThanks = {"No Thanks", "不用了", "不用了"};

// Keeps the index inside the three-column arrays: 1 and 2 stand for themselves, while 0, 7 or -1
// give column 0.
size_t LanguageSlot(int language) { return language == 1 || language == 2 ? static_cast<size_t>(language) : 0; }

} // namespace

PromoteIconMenu::PromoteIconMenu()
{
    On("OnClickDownload", &PromoteIconMenu::OnClickDownload);
    On("OnClickNotDownload", &PromoteIconMenu::OnClickNotDownload);
}

std::map<std::string, std::array<std::string, 3>, std::less<>> PromoteIconMenu::gameTitle()
{
    std::map<std::string, std::array<std::string, 3>, std::less<>> titles;
    for (const PromoteLink::Game& game : PromoteLink::games()) {
        titles.emplace(game.key, game.titles);
    }
    return titles;
}

void PromoteIconMenu::ShowMenu(const std::string& promoteName)
{
    selectedGame = promoteName;
    const auto titles = gameTitle();
    const auto found = titles.find(promoteName);
    if (title) {
        // An unknown key blanks the label, so the previous game's text does not stay on screen.
        title->SetText(found != titles.end() ? found->second[LanguageSlot(language)] : std::string());
    }
    if (!promoteImage) {
        return;
    }
    // The large pictures are files of their own under PromoteImage/, loaded when shown.
    const std::optional<std::string> picture = PromoteLink::GetLargeImage(promoteName);
    std::shared_ptr<engine::Sprite> sprite =
        picture && !picture->empty() ? engine::Sprite::LoadResource("PromoteImage/" + *picture) : nullptr;
    if (sprite) {
        promoteImage->SetSprite(std::shared_ptr<const engine::Sprite>(std::move(sprite)));
    } else {
        // An unknown key, an empty picture name and a failed load end here, clearing the picture
        // of the game shown before.
        promoteImage->SetSprite(static_cast<const engine::Sprite*>(nullptr));
    }
}

void PromoteIconMenu::OnClickDownload() { PromoteLink::OpenGameLinkUsingName(selectedGame); }

void PromoteIconMenu::OnClickNotDownload()
{
    if (backToPrevious) {
        backToPrevious();
    }
}

void PromoteIconMenu::OnEnable()
{
    if (downloadTitle) {
        downloadTitle->SetText(kDownload[LanguageSlot(language)]);
    }
    if (notDownloadTitle) {
        notDownloadTitle->SetText(kNoThanks[LanguageSlot(language)]);
    }
}

} // namespace game
