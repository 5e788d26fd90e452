#pragma once
// The thin wrapper around the native map library's entry points: the tool reads maps of the older format
// through it. It keeps no state of its own; the library holds the one loaded map.
#include <string>
#include <string_view>

#include "game/core/Location.h"

namespace mapexchange {

class MapExchangePlugin {
public:
    /// The library's folder of older maps inside a data folder.
    static constexpr std::string_view kExchangeFolder = "exchange/";

    /// Prepares the library and points it at `dataFolder` joined with "exchange/".
    void Initial(std::string_view dataFolder);
    void Load(const std::string& name);
    int GetBoardSize() const;
    int GetSky(int x, int y) const;
    int GetGround(int x, int y) const;
    int GetUnderGround(int x, int y) const;
    /// Special location `index` in cells: the library gives slots 0 to 4 in half cells (halved here,
    /// truncating toward zero) and slot 5 in cells.
    game::GameDefine::Location GetItemLocation(int index) const;
};

} // namespace mapexchange
