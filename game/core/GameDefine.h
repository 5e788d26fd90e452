#pragma once
// The small value types of the grid, all in namespace game::GameDefine: Location, Direction, TankSide, Convert.
#include "game/core/Convert.h"
#include "game/core/Direction.h"
#include "game/core/Location.h"
