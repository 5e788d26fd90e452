/*
 * Turns a text index and its picture into named sprites, and keeps each loaded atlas by name so
 * that a second Load returns the same one. Load reads both files, lets FromIndex parse the text,
 * then checks each sprite's pixels for a single colour. FromIndex skips a bad line with a warning
 * and goes on.
 */
#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Loaded()
{
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
    return atlases;
}
} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view atlasName)
{
    auto& loaded = Loaded();
    // Only successes are stored, so a name that failed is tried and logged again on the next call.
    if (auto found = loaded.find(atlasName); found != loaded.end()) {
        return found->second;
    }
    const std::string base = Application::assetPath() + "/Art/" + std::string(atlasName);
    std::ifstream index(base + ".atlas");
    if (!index) {
        Log::Error("SpriteAtlas: cannot read " + base + ".atlas");
        return nullptr;
    }
    std::stringstream text;
    text << index.rdbuf();
    std::vector<unsigned char> pixels;
    std::shared_ptr<Texture> texture = Texture::Load(base + ".png", &pixels);
    if (!texture) {
        return nullptr; // Texture::Load said why
    }
    // Taken now, because the next line moves the texture away.
    const int width = texture->width();
    auto atlas = FromIndex(text.str(), std::move(texture));
    // Sprites of one colour (a shade, a plain floor) are filled rather than stretched when drawn.
    for (auto& [name, sprite] : atlas->sprites_) {
        const RectInt& r = sprite.rect;
        sprite.plain = Texture::PlainArea(pixels.data(), width, r.x, r.y, r.width, r.height, sprite.plainColor);
    }
    loaded.emplace(std::string(atlasName), atlas);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromIndex(std::string_view indexText, std::shared_ptr<Texture> texture)
{
    auto atlas = std::make_shared<SpriteAtlas>();
    std::istringstream lines{std::string(indexText)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::istringstream fields(line);
        // A line "crate 32 0 16 24 0.5 0 8" gives a 16x24 pixel rect at (32, 0) with its pivot at
        // the bottom centre, 2x3 world units in size. Fields split at white space, so a name
        // cannot hold a space.
        Sprite sprite;
        if (!(fields >> sprite.name >> sprite.rect.x >> sprite.rect.y >> sprite.rect.width >> sprite.rect.height >>
              sprite.pivot.x >> sprite.pivot.y >> sprite.pixelsPerUnit) ||
            sprite.rect.width <= 0 || sprite.rect.height <= 0 || sprite.pixelsPerUnit <= 0) {
            Log::Warning("SpriteAtlas: line " + std::to_string(lineNumber) + " is not a sprite: " + line);
            continue;
        }
        // A rectangle reaching outside the picture would read other sprites' pixels (or none).
        if (texture && (sprite.rect.x < 0 || sprite.rect.y < 0 || sprite.rect.width > texture->width() - sprite.rect.x ||
                        sprite.rect.height > texture->height() - sprite.rect.y)) {
            // The test compares the width with what is left beyond x, as x + width could overflow:
            // in a picture 128 wide, a sprite at x = 100 may be at most 28 wide.
            Log::Warning("SpriteAtlas: sprite " + sprite.name + " lies outside its picture");
            continue;
        }
        sprite.texture = texture;
        // Copied before the sprite is moved. A later line of the same name replaces the earlier
        // sprite.
        std::string name = sprite.name;
        atlas->sprites_.insert_or_assign(std::move(name), std::move(sprite));
    }
    return atlas;
}

// Drops only the cache's own references: an atlas still held elsewhere lives on.
void SpriteAtlas::UnloadAll() { Loaded().clear(); }

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const
{
    auto found = sprites_.find(name);
    // Points into the atlas itself, so it must not outlive it.
    return found == sprites_.end() ? nullptr : &found->second;
}

std::vector<std::string> SpriteAtlas::names() const
{
    std::vector<std::string> result;
    result.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) {
        result.push_back(name);
    }
    return result;
}

} // namespace engine
