/*
 * Loads the configuration into one shared set of strings and answers each query from it. The first
 * query goes through Value to Reload, which passes the file's text to ReadFrom; later queries only
 * index the array. Each read builds a new set that replaces the old one whole, even when it fails,
 * so no value survives from an earlier read.
 */
#include "game/core/GameConfig.h"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "game/core/GameLog.h"

namespace game {

namespace {

// These numbers index both `kNames` and `Values::text`: a new key goes before `kKeyCount`, with
// its JSON name at the same position in `kNames`.
enum Key {
    kPackage,
    kTitle,
    kStoreDetail,
    kDeveloper,
    kSocial,
    kPrivacy,
    kInvitation,
    kAdApplication,
    kFirstAdUnit,
    kSecondAdUnit,
    kAdServiceKey,
    kName,
    kNameTraditional,
    kNameSimplified,
    kKeyCount
};

constexpr std::array<std::string_view, kKeyCount> kNames = {
    "packageIdentifier", "gameTitle",   "storeDetailPage",        "developerPage",
    "socialPage",        "privacyPolicyPage", "invitationLink",   "adNetworkApplicationId",
    "firstAdUnit",       "secondAdUnit", "adServiceKey", "gameName", "gameNameTraditionalChinese",
    "gameNameSimplifiedChinese"};

struct Values {
    bool read = false;
    std::array<std::string, kKeyCount> text;
};

Values& Current()
{
    static Values values;
    return values;
}

// The reference points into the shared set, so after another read it shows the new text; copy the
// string to keep the old one.
const std::string& Value(Key key)
{
    if (!Current().read) {
        GameConfig::Reload();
    }
    return Current().text[key];
}

} // namespace

bool GameConfig::ReadFrom(std::string_view json)
{
    Values values;
    values.read = true;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object;
    // it takes the same branch as valid JSON of another kind, such as an array.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        GameLog::Print("GameConfig: the configuration is not a JSON object; every value is empty");
        Current() = std::move(values);
        return false;
    }
    bool complete = true;
    for (int key = 0; key < kKeyCount; ++key) {
        const auto found = parsed.find(kNames[key]);
        // A number or null counts as missing too. The loop goes on, so one bad entry costs only
        // its own value and the false result.
        if (found == parsed.end() || !found->is_string()) {
            GameLog::Print("GameConfig: no text for \"" + std::string(kNames[key]) + "\"");
            complete = false;
            continue;
        }
        values.text[key] = found->get<std::string>();
    }
    Current() = std::move(values);
    return complete;
}

bool GameConfig::Reload()
{
    const std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        GameLog::Print("GameConfig: cannot read " + std::string(kResourceName) + "; every value is empty");
        // Marked as read despite the failure, or every later query would try the file and log
        // again.
        Current() = Values{true, {}};
        return false;
    }
    return ReadFrom(*text);
}

const std::string& GameConfig::packageIdentifier() { return Value(kPackage); }
const std::string& GameConfig::gameTitle() { return Value(kTitle); }

const std::string& GameConfig::gameName(int language)
{
    return Value(language == 1 ? kNameTraditional : language == 2 ? kNameSimplified : kName);
}
const std::string& GameConfig::storeDetailPage() { return Value(kStoreDetail); }
const std::string& GameConfig::developerPage() { return Value(kDeveloper); }
const std::string& GameConfig::socialPage() { return Value(kSocial); }
const std::string& GameConfig::privacyPolicyPage() { return Value(kPrivacy); }
const std::string& GameConfig::invitationLink() { return Value(kInvitation); }
const std::string& GameConfig::adNetworkApplicationId() { return Value(kAdApplication); }
const std::string& GameConfig::firstAdUnit() { return Value(kFirstAdUnit); }
const std::string& GameConfig::secondAdUnit() { return Value(kSecondAdUnit); }
const std::string& GameConfig::adServiceKey() { return Value(kAdServiceKey); }

std::string GameConfig::StorePageOf(std::string_view package) { return storeDetailPage() + std::string(package); }

} // namespace game
