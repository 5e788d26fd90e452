/*
 * Hands the configured privacy policy address to the platform to open.
 */
#include "game/device/PrivacyPolicy.h"

#include "engine/platform/Application.h"
#include "game/core/GameConfig.h"

namespace game {

void PrivacyPolicy::Open() { engine::Application::OpenURL(GameConfig::privacyPolicyPage()); }

} // namespace game
