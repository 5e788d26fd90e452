#pragma once
// Builds the tool scene: the camera with the thumbnail taker, the battlefield that draws the preview with
// its templates and pictures, the tool's controller and the two columns of text beside the board.
#include <string>

namespace mapexchange {

class MapExchange;

class MapExchangeScene {
public:
    /// Builds the scene in the current engine; `assetsFolder` is the source tree's assets folder the tool
    /// reads older maps from and writes stored maps and thumbnails into.
    static MapExchange* Build(const std::string& assetsFolder);
    /// The key help shown beside the board.
    static const char* KeyHelp();
};

} // namespace mapexchange
