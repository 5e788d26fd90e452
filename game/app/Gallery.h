#pragma once
// The art gallery: one PNG picture of every sprite of the game's atlases with its name, and a line of text
// in each language, for checking the art at a glance.
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

class Gallery {
public:
    /// Writes the picture to `path` and prints what it holds; 0, or 1 when it could not be written.
    static int Run(const std::string& path);

private:
    struct Entry {
        std::string name;
        const engine::Sprite* sprite;
    };

    static std::vector<Entry> Entries();
    static void Build(const std::vector<Entry>& entries, int width, int height);
};

} // namespace game
