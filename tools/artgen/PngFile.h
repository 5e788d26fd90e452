#pragma once
// Saves a canvas as a PNG through SDL2_image.
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

class PngFile {
public:
    /// False (with SDL's reason on stderr) when the file cannot be written.
    static bool Save(const Canvas& canvas, const std::string& path);
};

} // namespace artgen
