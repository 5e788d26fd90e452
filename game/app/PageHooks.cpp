#include "game/app/PageHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/backend/WebBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/device/ShareManager.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void tankbattle_set_preference(const char* key, int value)
{
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

EMSCRIPTEN_KEEPALIVE int tankbattle_get_preference(const char* key, int fallback)
{
    return engine::PlayerPrefs::GetInt(key, fallback);
}

/// The game's own quit, as its menus ask for it; the number of quits the page has gone on after.
EMSCRIPTEN_KEEPALIVE void tankbattle_quit() { engine::Application::Quit(); }

EMSCRIPTEN_KEEPALIVE int tankbattle_quits_handled()
{
    auto* backend = dynamic_cast<engine::WebBackend*>(engine::Backend::Current());
    return backend ? backend->quitsHandled() : 0;
}

/// A picture shared as the capture menu shares it.
EMSCRIPTEN_KEEPALIVE void tankbattle_share_picture(const char* path) { game::ShareManager::ShareImage(path); }

} // extern "C"
#endif

namespace game {

void PageHooks::Keep() {}

} // namespace game
