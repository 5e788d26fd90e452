#pragma once
// The maker's other games: their store links, large pictures and descriptions, read once from
// "Config/PromotedGames" in the assets folder, and the operations that open their store pages.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PromoteLink {
public:
    /// `AppName` values: NONE, then one per promoted game in the order of the configuration list; the
    /// key of a value is the text of its name in every table.
    using AppName = int;
    static constexpr AppName NONE = 0;

    /// One promoted game of the configuration.
    struct Game {
        std::string key;
        /// The one-line description in English, traditional and simplified Chinese.
        std::array<std::string, 3> titles;
        /// [0] large picture, [1] store number, [2] package identifier, [3] second store number.
        std::array<std::string, 4> link;
        std::string icon;
    };

    // Configuration
    /// Reads the list (the first query reads it by itself) and sets `linkIndex` to the package column.
    static void Initial();
    /// Takes the list from a JSON text instead (tests). A malformed text is logged and leaves no games.
    static bool ReadFrom(std::string_view json);
    static constexpr std::string_view kResourceName = "Config/PromotedGames";

    // Tables
    static const std::vector<Game>& games();
    /// The key of this game itself, never offered.
    static const std::string& currentGame();
    static const std::map<std::string, std::array<std::string, 4>, std::less<>>& gameLink();
    /// The column of `gameLink` holding this platform's store link: the package identifier.
    static inline int linkIndex = 2;
    static std::string AppNameText(AppName name);
    static AppName AppNameOf(std::string_view key);

    // Queries
    /// Up to `count` keys drawn at random without repeats, `currentGame` left out.
    static std::vector<std::string> DrawIcons(int count, std::string_view currentGame);
    static std::optional<std::string> GetLink(std::string_view appName);
    static std::optional<std::string> GetLargeImage(std::string_view appName);

    // Store pages
    /// The game's store page; the maker's page when its link is empty; nothing for an unknown key.
    static void OpenGameLinkUsingName(std::string_view appName);
    static void OpenOtherGameLink(std::string_view linkAddress);
    static void OpenAllOtherGameLinks();

private:
    struct Table;
    static Table& table();
};

} // namespace game
