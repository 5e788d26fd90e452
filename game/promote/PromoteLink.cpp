/*
 * Keeps the list of promoted games in one static table, filled from JSON on first use, and answers
 * lookups and opens store pages from it. Each accepted game is stored twice: in a vector that
 * keeps the configuration order, which numbers the AppName values, and in a map by key, which
 * serves links, pictures and random draws. Opening by name goes through GetLink and ends in
 * DeviceCallManager.
 */
#include "game/promote/PromoteLink.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "game/core/GameLog.h"
#include "game/device/DeviceCallManager.h"

namespace game {

struct PromoteLink::Table {
    bool read = false;
    std::string currentGame;
    std::vector<Game> games;
    std::map<std::string, std::array<std::string, 4>, std::less<>> gameLink;
};

namespace {

std::string Text(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

PromoteLink::Table& PromoteLink::table()
{
    static Table promoted;
    // The flag is set before ReadFrom runs because ReadFrom calls table() itself; set afterwards,
    // the two would call each other without end. It also means a missing resource is looked for
    // and logged once, not at every query.
    if (!promoted.read) {
        promoted.read = true;
        const std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
        if (!text) {
            GameLog::Print("PromoteLink: no " + std::string(kResourceName) + " in the assets; no games to promote");
        } else {
            ReadFrom(*text);
        }
    }
    return promoted;
}

void PromoteLink::Initial()
{
    table();
    linkIndex = 2;
}

bool PromoteLink::ReadFrom(std::string_view json)
{
    Table& promoted = table();
    // Replacing the whole table drops the games of an earlier read, so lists never mix. The flag
    // has to stay true, or the next query would load the configured list over this one.
    promoted = Table{.read = true};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the check below.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object() || !root.contains("games") || !root["games"].is_array()) {
        GameLog::Print("PromoteLink: the promoted games list is not readable; no games to promote");
        return false;
    }
    promoted.currentGame = Text(root, "currentGame");
    for (const nlohmann::json& entry : root["games"]) {
        Game game;
        game.key = entry.is_object() ? Text(entry, "key") : std::string();
        // An entry that is no object gets an empty key and is dropped here too. Of two entries
        // with the same key the first wins, which keeps the vector and the map holding the same
        // games.
        if (game.key.empty() || promoted.gameLink.contains(game.key)) {
            GameLog::Print("PromoteLink: a promoted game without a key of its own is left out");
            continue;
        }
        game.titles = {Text(entry, "title"), Text(entry, "titleChineseT"), Text(entry, "titleChineseS")};
        game.link = {Text(entry, "largeImage"), Text(entry, "storeId"), Text(entry, "package"),
                     Text(entry, "secondStoreId")};
        game.icon = Text(entry, "icon");
        promoted.gameLink.emplace(game.key, game.link);
        // The move comes last, as the map entry above still copies from the game.
        promoted.games.push_back(std::move(game));
    }
    return true;
}

const std::vector<PromoteLink::Game>& PromoteLink::games() { return table().games; }

const std::string& PromoteLink::currentGame() { return table().currentGame; }

const std::map<std::string, std::array<std::string, 4>, std::less<>>& PromoteLink::gameLink()
{
    return table().gameLink;
}

std::string PromoteLink::AppNameText(AppName name)
{
    const std::vector<Game>& list = games();
    // Values start at 1 because 0 is NONE: 1 gives list[0], and with three games 4 gives "NONE".
    // AppNameOf is the inverse, adding the 1 back.
    return name >= 1 && name <= static_cast<int>(list.size()) ? list[static_cast<size_t>(name - 1)].key : "NONE";
}

PromoteLink::AppName PromoteLink::AppNameOf(std::string_view key)
{
    const std::vector<Game>& list = games();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].key == key) {
            return static_cast<AppName>(i + 1);
        }
    }
    return NONE;
}

std::vector<std::string> PromoteLink::DrawIcons(int count, std::string_view currentGame)
{
    std::vector<std::string> keys;
    for (const auto& [key, link] : gameLink()) {
        if (key != currentGame) {
            keys.push_back(key);
        }
    }
    // With no more candidates than asked for, all are returned in key order without a draw.
    // Otherwise the loop takes exactly `count`, or none when `count` is zero or negative.
    if (static_cast<int>(keys.size()) <= count) {
        return keys;
    }
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(keys.size()));
        drawn.push_back(std::move(keys[static_cast<size_t>(pick)]));
        // Removing the drawn slot prevents repeats and shrinks the range of the next draw; it also
        // discards the string just moved from.
        keys.erase(keys.begin() + pick);
    }
    return drawn;
}

std::optional<std::string> PromoteLink::GetLink(std::string_view appName)
{
    const auto found = gameLink().find(appName);
    if (found == gameLink().end()) {
        return std::nullopt;
    }
    // linkIndex is used unchecked and must stay within 0 to 3. An empty link is still returned as
    // a value, so callers can tell it from an unknown key.
    return found->second[static_cast<size_t>(linkIndex)];
}

std::optional<std::string> PromoteLink::GetLargeImage(std::string_view appName)
{
    const auto found = gameLink().find(appName);
    if (found == gameLink().end()) {
        return std::nullopt;
    }
    return found->second[0];
}

void PromoteLink::OpenGameLinkUsingName(std::string_view appName)
{
    const std::optional<std::string> link = GetLink(appName);
    if (!link) {
        return;
    }
    if (!link->empty()) {
        OpenOtherGameLink(*link);
    } else {
        OpenAllOtherGameLinks();
    }
}

void PromoteLink::OpenOtherGameLink(std::string_view linkAddress)
{
    DeviceCallManager::share().OpenOtherGameLink(linkAddress);
}

void PromoteLink::OpenAllOtherGameLinks() { DeviceCallManager::share().OpenAllOtherGameLinks(); }

} // namespace game
