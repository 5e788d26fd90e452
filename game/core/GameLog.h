#pragma once
// The game's debug log. Every game line goes through here, so the device services can take the lines
// over when they start (they decide whether debug logging is on and where lines go) without the
// battlefield or the map code knowing about devices.
#include <functional>
#include <string_view>

namespace game {

class GameLog {
public:
    using Route = std::function<void(std::string_view)>;

    /// Writes one line: through the installed route, or to the engine log when none is installed.
    static void Print(std::string_view line);

    /// Installs the route that takes every line; an empty route goes back to the engine log.
    static void SetRoute(Route route);
};

} // namespace game
