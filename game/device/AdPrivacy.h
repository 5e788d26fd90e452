#pragma once
// The ad consent flow. The desktop build has no consent provider and no ads but the reward videos it
// never has, so consent is ready at once and no user counts as being in the European Union.
namespace game {

class AdPrivacy {
public:
    /// Starts the consent flow, once per run.
    static void StartRequestAdNetworkConsent();
    /// Lets the user choose again.
    static void ChangePrivacy();
    /// The flow has finished and ads may be requested.
    static bool IsInitialized();
    /// The user is where the law asks for consent.
    static bool IsEU();
};

} // namespace game
