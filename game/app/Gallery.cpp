/*
 * Draws one picture with a grid of named sprites under three lines of sample text, and saves it as
 * a PNG. Run collects the entries twice: first without a backend, just to count them and so size
 * the picture, then again once the backend exists, because the sprites that are drawn must come
 * from atlases loaded on it. Build turns the second list into scene objects, a single frame draws
 * them, and the backend writes the file. Layout is in pixels from the bottom-left corner, so rows
 * run downwards by subtracting from the height.
 */
#include "game/app/Gallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace game {

using namespace engine;

namespace {

constexpr std::array<std::string_view, 3> kAtlases = {"Battle", "Land", "UI"};
constexpr int kGalleryColumns = 12;
// In pixels, like the two sizes below: a cell of 94 leaves 30 beyond the box of 64 for the gap
// above it and the name under it.
constexpr int kGalleryCell = 94;
constexpr int kGalleryBox = 64;
// Room for the three text lines, which Build places 20, 50 and 80 below the top edge.
constexpr int kGalleryHeader = 110;

} // namespace

std::vector<Gallery::Entry> Gallery::Entries()
{
    std::vector<Entry> entries;
    for (std::string_view atlasName : kAtlases) {
        auto atlas = SpriteAtlas::Load(atlasName);
        if (!atlas) {
            // An atlas that does not load is left out, and the others still fill the grid.
            continue;
        }
        for (const std::string& name : atlas->names()) {
            // The entry holds a bare pointer, good no longer than the loaded atlas: Run lets its
            // first list go before it unloads them.
            entries.push_back({name, atlas->GetSprite(name)});
        }
    }
    return entries;
}

void Gallery::Build(const std::vector<Entry>& entries, int width, int height)
{
    SceneObject* cameraObject = CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // One world unit per screen pixel, the origin at the bottom-left corner.
    camera->orthographicSize = static_cast<float>(height) / 2;
    // The camera looks at the middle: with a height of 400 it shows 200 up and 200 down, so y runs
    // from 0 to 400.
    cameraObject->transform().SetPosition({static_cast<float>(width) / 2, static_cast<float>(height) / 2});
    camera->backgroundColor = {0.16f, 0.17f, 0.2f, 1};

    const char* lines[] = {"English: Tank Battle - defend the base", "繁體中文：坦克大戰 - 保衛基地",
                           "简体中文：坦克大战 - 保卫基地"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* line = CreateObject("Language");
        line->transform().SetPosition({16, static_cast<float>(height - 20 - 30 * i)});
        auto* text = line->AddComponent<TextMesh>();
        text->text = lines[i];
        text->size = 22;
        text->anchor = TextAnchor::MiddleLeft;
        text->alignment = TextAlignment::Left;
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        // Entry 25 falls in column 1 of row 2: left is 94 and top is height - 110 - 188.
        const int column = static_cast<int>(i) % kGalleryColumns;
        const int row = static_cast<int>(i) / kGalleryColumns;
        const float left = static_cast<float>(column * kGalleryCell);
        const float top = static_cast<float>(height - kGalleryHeader - row * kGalleryCell);
        const Sprite& sprite = *entries[i].sprite;

        // Small sprites grow by whole factors (crisp pixels), large ones shrink to fit the box.
        const float w = static_cast<float>(sprite.rect.width);
        const float h = static_cast<float>(sprite.rect.height);
        // The smaller factor keeps both sides in the box. A 24 by 24 sprite gets 2.67, floored to
        // 2, and is drawn 48 wide; one of 128 gets 0.5 and keeps it.
        float scale = std::min(kGalleryBox / w, kGalleryBox / h);
        if (scale >= 1) {
            scale = std::floor(scale);
        }
        SceneObject* holder = CreateObject(entries[i].name);
        // Placed by the picture's centre, whatever its pivot.
        const Vector2 centre{left + kGalleryCell / 2.0f, top - 8 - kGalleryBox / 2.0f};
        // With the pivot at the bottom middle (0.5, 0), a 16 pixel sprite at scale 4 has its
        // object 32 below the centre, which puts the picture itself in the middle.
        holder->transform().SetPosition(centre + Vector2{(sprite.pivot.x - 0.5f) * w * scale,
                                                         (sprite.pivot.y - 0.5f) * h * scale});
        auto* renderer = holder->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&sprite);
        renderer->size = {w * scale, h * scale};

        SceneObject* label = CreateObject("Name", holder);
        // The box ends 72 below top, so the name sits 10 under it and 12 above the next row.
        label->transform().SetPosition({left + kGalleryCell / 2.0f, top - kGalleryBox - 18});
        auto* name = label->AddComponent<TextMesh>();
        name->text = entries[i].name;
        name->size = entries[i].name.size() > 14 ? 9 : 11;
        name->color = {0.85f, 0.88f, 0.95f, 1};
    }
}

int Gallery::Run(const std::string& path)
{
    Engine engine;
    // A first look at the atlases, without a device, sizes the picture; they load again on the device.
    const int count = static_cast<int>(Entries().size());
    SpriteAtlas::UnloadAll();
    // Rounds up, so 25 sprites take 3 rows; an empty list still gets one.
    const int rows = std::max(1, (count + kGalleryColumns - 1) / kGalleryColumns);
    const int width = kGalleryColumns * kGalleryCell;
    // 3 rows give 110 + 282 + 8 = 400. From 84 rows on the height stays at 8000.
    const int height = std::min(8000, kGalleryHeader + rows * kGalleryCell + 8);
    // ... then the real one, sized for the grid.
    HeadlessBackend backend(engine, BackendOptions{.width = width, .height = height, .audio = false});
    const std::vector<Entry> entries = Entries();
    Build(entries, width, height);
    backend.Run(1);
    // With no sprites the picture is still written, holding the text lines alone, and the exit
    // code depends on the save.
    if (entries.empty()) {
        Log::Warning("tankbattle: no atlas found under " + Application::assetPath() + "/Art");
    }
    if (!backend.SavePng(path)) {
        return 1;
    }
    std::printf("gallery: %d sprites of %zu atlases in %s\n", count, kAtlases.size(), path.c_str());
    return 0;
}


} // namespace game
