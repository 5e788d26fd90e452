#pragma once
// A marker component of the battle scene; it has no behaviour and nothing depends on it.
#include "engine/core/Component.h"

namespace game {

class MapLoader : public engine::Component {};

} // namespace game
