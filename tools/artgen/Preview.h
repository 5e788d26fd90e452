#pragma once
// The debug sheet: every sprite of every atlas scaled up on a checkerboard, captioned with its name, and
// the land map assembled from its regions.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace artgen {

class Preview {
public:
    /// Only the atlas named `onlyAtlas` and the sprites whose name contains `match`, when these are not
    /// empty (`match` "tiled" shows the floors, cover and blocks repeated 3 x 3); sprites too wide for the sheet at `scale` are drawn at a smaller whole scale.
    static Canvas Draw(const std::vector<Atlas>& atlases, int scale = 3, const std::string& onlyAtlas = {},
                       const std::string& match = {});
};

} // namespace artgen
