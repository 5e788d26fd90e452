#pragma once
// Builds every atlas of the game, in a fixed order, from the painters.
#include <vector>

#include <string_view>

#include "tools/artgen/Atlas.h"

namespace artgen {

class ArtGenerator {
public:
    /// "Battle" (2 px a map unit), "Land" (2 px a unit) and "UI" (1 px a design pixel).
    /// `gameName` is drawn on the title picture: its first word large, the rest below it.
    static std::vector<Atlas> BuildAll(std::string_view gameName);
};

} // namespace artgen
