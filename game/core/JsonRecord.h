#pragma once
// The JSON text of the stored records. Written compact, members in field order; read in any member order,
// keeping defaults for missing members and ignoring unknown ones. The only unit that parses JSON is
// JsonRecord.cpp, so the rest of the game compiles without the JSON library.
#include <string>
#include <string_view>

#include "game/core/Location.h"

namespace game {

struct MapData;

std::string ToJsonText(const GameDefine::Location& location);
std::string ToJsonText(const MapData& map);
/// False, with the reason in `error`, when `text` is not JSON of the record's shape (a member of the
/// wrong kind, a number that does not fit an int).
bool FromJsonText(std::string_view text, GameDefine::Location& location, std::string& error);
bool FromJsonText(std::string_view text, MapData& map, std::string& error);

} // namespace game
