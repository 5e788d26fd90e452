/*
 * Passes the tool's requests on to the native library's functions and changes only the unit of the
 * special locations on the way. Initial comes before Load, and Load before the getters, which
 * answer for the map loaded last.
 */
#include "tools/map_exchange/MapExchangePlugin.h"

#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"
#include "tools/map_exchange/lib/MapExchangeLib.h"

namespace mapexchange {

void MapExchangePlugin::Initial(std::string_view dataFolder)
{
    _Initial();
    const std::string folder = game::MapFileManager::AddPath(dataFolder, kExchangeFolder);
    _ConfigDataPath(folder.c_str());
}

void MapExchangePlugin::Load(const std::string& name) { _Load(name.c_str()); }

int MapExchangePlugin::GetBoardSize() const { return _GetBoardSize(); }

int MapExchangePlugin::GetSky(int x, int y) const { return _GetSky(x, y); }

int MapExchangePlugin::GetGround(int x, int y) const { return _GetGround(x, y); }

int MapExchangePlugin::GetUnderGround(int x, int y) const { return _GetUnderGround(x, y); }

game::GameDefine::Location MapExchangePlugin::GetItemLocation(int index) const
{
    // A raw pair of 9 and 24 becomes (4, 12) for a tank slot but stays (9, 24) for the star base.
    const int d = index == game::MapData::kStarBaseSlot ? 1 : 2;
    // C++ division truncates toward zero, as the tool expects of it.
    return {_GetItemLocationX(index) / d, _GetItemLocationY(index) / d};
}

} // namespace mapexchange
