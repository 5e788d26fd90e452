/*
 * Draws one picture with a grid of map thumbnails, each labelled with its stored name and, where
 * the older text file can be read, a caption cut from that file's title line. Write sets up an
 * engine of its own with a headless backend, creates the camera, the pictures and the texts as
 * scene objects, runs the backend once and saves the result as a PNG. The engine and backend have
 * to exist before the first object is created, and saving comes after the run because only then
 * has the scene been drawn.
 */
#include "tools/map_exchange/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <memory>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/core/MapCapture.h"
#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"
#include "tools/map_exchange/MapExchange.h"

namespace mapexchange {

namespace {

// Position and size are in world units, which Write's camera makes equal to pixels of the sheet.
engine::TextMesh* AddText(const std::string& text, engine::Vector2 at, float size, engine::Color color)
{
    engine::SceneObject* object = engine::CreateObject("Caption");
    object->transform().SetPosition(at);
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->text = text;
    mesh->size = size;
    mesh->color = color;
    mesh->sortingOrder = 2;
    return mesh;
}

} // namespace

std::string ContactSheet::Caption(const std::string& legacyText)
{
    // The generator's title: "# Map-00023-0: land 2 River Crossing, area 3, pattern maze, seed 5".
    const std::string line = legacyText.substr(0, legacyText.find('\n'));
    const std::size_t land = line.find(": land ");
    const std::size_t area = line.find(", area ");
    const std::size_t pattern = line.find(", pattern ");
    if (line.rfind("# ", 0) != 0 || land == std::string::npos || area == std::string::npos ||
        pattern == std::string::npos || area < land) {
        // An empty caption stands for any first line that is not a generator title, so a file
        // written by hand does not break the sheet.
        return {};
    }
    // ": land " is seven characters long, so the search starts at the land number and stops at the
    // blank behind it. In the sample title land is 13, the number stands at 20 and nameStart is
    // 21.
    const std::size_t nameStart = line.find(' ', land + 7);
    const std::size_t patternEnd = line.find(',', pattern + 10);
    // A title with a number but no name, as in "land 2, area 3", has its next blank only after the
    // comma, past area, and gives no caption.
    if (nameStart == std::string::npos || nameStart > area) {
        return {};
    }
    // In the sample title area is 36, so 36 - 21 - 1 = 14 characters give "River Crossing". The
    // pattern starts ten characters after its comma and runs to the next comma, or to the end of
    // the line if none follows.
    return line.substr(nameStart + 1, area - nameStart - 1) + ", " +
           line.substr(pattern + 10, patternEnd == std::string::npos ? std::string::npos : patternEnd - pattern - 10);
}

bool ContactSheet::Write(const std::string& thumbnailFolder, const std::string& legacyFolder, int count,
                         const std::string& path)
{
    // Rounds up, so 140 maps take 14 rows and 141 take 15. A count of 0 still gets one row, which
    // keeps the height sensible.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const int width = kColumns * kCell;
    const int height = kHeader + rows * (kCell + kCaption);
    engine::Engine engine;
    engine::HeadlessBackend backend(engine, engine::BackendOptions{.width = width, .height = height, .audio = false});
    if (!backend.ok()) {
        engine::Log::Warning("the contact sheet has no drawing surface; not written");
        return false;
    }
    engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // One world unit per pixel, the origin at the bottom-left corner of the sheet.
    camera->orthographicSize = static_cast<float>(height) / 2;
    cameraObject->transform().SetPosition({static_cast<float>(width) / 2, static_cast<float>(height) / 2});
    camera->backgroundColor = {0.16f, 0.17f, 0.2f, 1};

    AddText("The campaign: a row per land, areas 0 to 9 from the left",
            {static_cast<float>(width) / 2, static_cast<float>(height - kHeader / 2)}, 24, {1, 0.95f, 0.75f, 1});

    std::vector<std::shared_ptr<engine::Sprite>> pictures; // kept alive until the sheet is drawn
    for (int i = 0; i < count; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        const float centreX = static_cast<float>(column * kCell + kCell / 2);
        // World y grows upward, so lower rows subtract more. With 140 maps the sheet is 3576 high,
        // and map 23 (column 3, row 2) gets centreX 756, top 3024 and centreY 2916.
        const float top = static_cast<float>(height - kHeader - row * (kCell + kCaption));
        const float centreY = top - static_cast<float>(kCell) / 2;
        const std::string name = game::MapCapture::FileName(i);
        const std::string file = game::MapFileManager::AddPath(thumbnailFolder, name + ".jpg");
        engine::SceneObject* holder = engine::CreateObject(name);
        holder->transform().SetPosition({centreX, centreY});
        auto* renderer = holder->AddComponent<engine::SpriteRenderer>();
        // A picture that is absent or cannot be loaded leaves the renderer without a sprite; the
        // name below is still written.
        if (game::MapFileManager::isFileExit(file)) {
            if (std::shared_ptr<engine::Texture> texture = engine::Texture::Load(file)) {
                pictures.push_back(engine::Sprite::Create(texture));
                renderer->SetSprite(std::shared_ptr<const engine::Sprite>(pictures.back()));
            }
        }
        renderer->size = {static_cast<float>(kThumb), static_cast<float>(kThumb)};
        AddText(game::MapData::FileName(i, 0), {centreX, top - static_cast<float>(kCell) + 2}, 15,
                {0.85f, 0.88f, 0.95f, 1});
        const std::optional<std::string> text = game::MapFileManager::ReadText(
            game::MapFileManager::AddPath(legacyFolder, MapExchange::LegacyName(i, 0) + ".txt"));
        if (text) {
            AddText(Caption(*text), {centreX, top - static_cast<float>(kCell) - 14}, 13, {0.7f, 0.75f, 0.82f, 1});
        }
    }
    backend.Run(1);
    if (!backend.SavePng(path)) {
        return false;
    }
    engine::Log::Info("contact sheet of " + std::to_string(count) + " maps in " + path);
    return true;
}

} // namespace mapexchange
