#pragma once
// Values that identify this build of the game and its services (package, store, social, privacy and
// invitation pages, ad identifiers), read once from "Config/GameConfig" in the assets folder.
#include <string>
#include <string_view>

namespace game {

class GameConfig {
public:
    // Identity
    /// The application's package identifier. Saves of the earlier edition are found by it.
    static const std::string& packageIdentifier();
    /// The game's title as the invitation text carries it, a blank on each side.
    static const std::string& gameTitle();
    /// The game's name as players read it everywhere else: the title screen, the window, the desktop
    /// entry and the page; in language 0 English, 1 traditional and 2 simplified Chinese (else English).
    static const std::string& gameName(int language = 0);

    // Pages
    /// The store's details page of a package: this address followed by the package identifier.
    static const std::string& storeDetailPage();
    static std::string StorePageOf(std::string_view package);
    /// The store's page listing all of the maker's games.
    static const std::string& developerPage();
    static const std::string& socialPage();
    static const std::string& privacyPolicyPage();
    /// The same link in every language.
    static const std::string& invitationLink();

    // Ad services
    static const std::string& adNetworkApplicationId();
    static const std::string& firstAdUnit();
    static const std::string& secondAdUnit();
    static const std::string& adServiceKey();

    // Reading
    /// Reads the configuration file again (the first query reads it by itself). A missing file or value
    /// is logged and leaves that value empty; returns whether the whole file was read.
    static bool Reload();
    /// Takes the values from a JSON text instead (tests); the same rules.
    static bool ReadFrom(std::string_view json);

    static constexpr std::string_view kResourceName = "Config/GameConfig";
};

} // namespace game
