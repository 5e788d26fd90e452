#pragma once
// The game's one font: a face covering English and both Chinese scripts, found through fontconfig, or the
// file the player named (Application::fontOverride). Opened once per pixel size and kept.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    /// The font at `pixelSize`, or null (logged once) when no usable font exists.
    static TTF_Font* Get(int pixelSize);
    /// The file in use ("" when none was found).
    static const std::string& path();
    /// Whether the font draws U+4E2D and U+9AD4 (both Chinese scripts).
    static bool coversChinese();
    /// Closes every opened size (before TTF_Quit).
    static void CloseAll();
};

} // namespace engine
