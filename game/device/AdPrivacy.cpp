/*
 * Answers the game's consent questions with fixed values: the two actions just log a line, and the
 * two queries keep no state.
 */
#include "game/device/AdPrivacy.h"

#include "game/core/GameLog.h"

namespace game {

void AdPrivacy::StartRequestAdNetworkConsent()
{
    GameLog::Print("AdPrivacy: no consent provider on this device; consent is ready");
}

void AdPrivacy::ChangePrivacy() { GameLog::Print("AdPrivacy: no consent provider on this device; nothing to change"); }

bool AdPrivacy::IsInitialized() { return true; }

bool AdPrivacy::IsEU() { return false; }

} // namespace game
