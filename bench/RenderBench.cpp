// One headless frame of a full battlefield at 1136 x 640: 2,000 sprites of 24 x 24 pixels (quarter turns,
// a third tinted or translucent) and 40 labels, on the accelerated and the software renderer, drawn
// sprite by sprite (the naive way) or with the terrain in a static layer (the cached way). And reading a
// 640 x 640 screenshot back plus JPEG encoding at quality 75.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
// More than the 47 x 26 = 1222 whole cells of 24 pixels that fit the picture, so Build lays the
// last 778 over cells already filled.
constexpr int kSprites = 2000;
constexpr int kMoving = 100; ///< tanks, bullets and items: never in the static layer
constexpr int kLabels = 40;

// The same seed gives the same picture on every run, so timings and JPEG sizes stay comparable;
// different seeds give different pictures.
std::shared_ptr<Sprite> Tile(uint32_t seed)
{
    Texture2D picture(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top eight bits, 0 to 255, give a shade from 0.5 to about 0.998, so no channel
            // passes 1.
            const float shade = 0.5f + static_cast<float>(seed >> 24) / 512.0f;
            picture.SetPixel(x, y, {shade, shade * 0.8f, shade * 0.6f, 1});
        }
    }
    picture.Apply();
    return Sprite::Create(picture.texture());
}

// Plain pointers into the scene Build made, for the timed loop to change; the struct frees
// nothing.
struct Battlefield {
    std::vector<SceneObject*> moving;
    std::vector<TextMesh*> labels;
    StaticLayer* layer = nullptr;
};

// Needs a live engine, which the callers create first. Both variants build the same objects, and
// cached only sets the layer's caching flag, so a difference in time comes from that flag.
Battlefield Build(bool cached)
{
    Battlefield field;
    SceneObject* cameraObject = CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The size is half the view's height: 320 units up and down cover the 640 pixels.
    camera->orthographicSize = kHeight / 2.0f; // one unit a pixel

    std::vector<std::shared_ptr<Sprite>> tiles;
    for (uint32_t i = 0; i < 6; ++i) {
        tiles.push_back(Tile(i * 7919u + 1));
    }
    SceneObject* terrain = CreateObject("Terrain");
    field.layer = terrain->AddComponent<StaticLayer>();
    field.layer->caching = cached;
    const int columns = kWidth / 24;
    for (int i = 0; i < kSprites; ++i) {
        // The last 100 indices, 1900 to 1999, get no parent, which keeps them out of the terrain's
        // layer.
        const bool moves = i >= kSprites - kMoving;
        SceneObject* object = CreateObject("Cell", moves ? nullptr : terrain);
        // Wraps after 1222 cells: sprite 1222 lands on cell 0 again.
        const int cell = i % (columns * (kHeight / 24));
        // The 12 is half a cell, since positions are centres. Cell 0 sits at (-556, -308), and
        // cell 47 starts the second row at (-556, -284).
        object->transform().SetPosition({-kWidth / 2.0f + 12 + 24.0f * (cell % columns),
                                         -kHeight / 2.0f + 12 + 24.0f * (cell / columns)});
        object->transform().SetRotation(90.0f * static_cast<float>(i % 4));
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::shared_ptr<const Sprite>(tiles[static_cast<size_t>(i) % tiles.size()]));
        // Indices 0 to 1332 are the lower order, the rest lie above them.
        renderer->sortingOrder = i < kSprites * 2 / 3 ? 0 : 1;
        // Of every six sprites one is tinted (0, 6, 12) and one is translucent (3, 9, 15).
        if (i % 3 == 0) {
            renderer->color = i % 2 == 0 ? Color{1, 0.7f, 0.7f, 1} : Color{1, 1, 1, 0.6f};
        }
        if (moves) {
            // Replaces the order set above, so the moving sprites draw over both terrain orders
            // and under the labels at 10.
            renderer->sortingOrder = 5;
            field.moving.push_back(object);
        }
    }
    for (int i = 0; i < kLabels; ++i) {
        SceneObject* object = CreateObject("Label");
        // Labels run from x = -500 to 475 and step down from 280 to 182 in groups of eight.
        object->transform().SetPosition({-500.0f + 25 * i, 280.0f - 14 * (i % 8)});
        auto* label = object->AddComponent<TextMesh>();
        label->text = "x" + std::to_string(i);
        label->size = 14;
        label->sortingOrder = 10;
        field.labels.push_back(label);
    }
    return field;
}

/// Waits for the device to finish the frame (a one-pixel read), so the time is the drawing's, not the queueing's.
void Finish()
{
    Texture2D pixel(1, 1);
    pixel.ReadPixels({0, 0, 1, 1}, 0, 0);
}

// The scene is built and warmed once, outside the timing. Each timed pass moves 100 sprites,
// changes one label, runs one frame and waits for it in Finish.
void Frame(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    const bool cached = state.range(1) != 0;
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    // The backend refers to the engine, so it is declared after it and destroyed before it.
    HeadlessBackend backend(engine, BackendOptions{.width = kWidth, .height = kHeight, .software = software,
                                                   .accelerated = !software, .audio = false});
    // A request for acceleration can still end in the software renderer; without this check its
    // times would be listed as accelerated ones.
    if (!software && backend.software()) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    Battlefield field = Build(cached);
    backend.Run(2); // warm: text rasterised, layer picture drawn
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < field.moving.size(); ++i) {
            SceneObject* object = field.moving[i];
            Vector3 at = object->transform().position();
            // Swings back and forth so sprites never drift off the picture: frames 1 to 23 move
            // right, 24 to 47 left, and frame 48 brings them back to the start.
            at.x += (frame % 48 < 24) ? 1.0f : -1.0f;
            object->transform().SetPosition(at);
        }
        // One label changes per frame, so each gets its turn every 40 frames, and its new number
        // always differs from its last.
        field.labels[static_cast<size_t>(frame) % field.labels.size()]->text = std::to_string(frame % 1000);
        backend.Run(1);
        Finish();
    }
    // The redraw count is taken as it stands after the loop; the warm-up frames are not
    // subtracted.
    state.SetLabel(backend.rendererName() + (cached ? ", static layer" : ", sprite by sprite") + ", layer redraws " +
                   std::to_string(field.layer->redrawCount()));
}
BENCHMARK(Frame)
    ->ArgNames({"software", "cached"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

/// The largest board a map may have, 64 x 64 cells of 12 units, on its three static layers (every floor
/// cell, half the cells with a block, a quarter under translucent foliage) with 50 tanks and bullets moving
/// above, the camera fitted to the board. With nothing changing a frame costs the layers' comparisons and
/// three quads; with one block chipped per frame (args changing = 1) the ground layer redraws every frame.
void StaticBoard(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    const bool changing = state.range(1) != 0;
    constexpr int kCellsPerEdge = 64;
    constexpr float kCell = 12;
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessBackend backend(engine, BackendOptions{.width = kWidth, .height = kHeight, .software = software,
                                                   .accelerated = !software, .audio = false});
    if (!software && backend.software()) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    auto* camera = CreateObject("Camera")->AddComponent<Camera>();
    // (768 + 6) / 2 = 387, the board's half height with a margin of 3 units at the top and bottom.
    camera->orthographicSize = (kCellsPerEdge * kCell + 6) / 2;
    std::vector<std::shared_ptr<Sprite>> tiles;
    // Tile 0 is the floor, 1 the blocks, 2 the foliage and 3 the moving objects.
    for (uint32_t i = 0; i < 4; ++i) {
        tiles.push_back(Tile(i * 104729u + 3));
    }
    // The orders 0, 1 and 5 leave room for the moving objects at 3, above the blocks and below the
    // foliage.
    const auto layer = [](const char* name, int sortingOrder) {
        SceneObject* root = CreateObject(name);
        root->AddComponent<StaticLayer>()->sortingOrder = sortingOrder;
        return root;
    };
    SceneObject* floor = layer("Floor", 0);
    SceneObject* ground = layer("Ground", 1);
    SceneObject* sky = layer("Sky", 5);
    std::vector<SpriteRenderer*> blocks;
    // The centre of the first cell: -384 + 6 = -378, which puts the last one at 378.
    const float origin = -kCellsPerEdge * kCell / 2 + kCell / 2;
    for (int y = 0; y < kCellsPerEdge; ++y) {
        for (int x = 0; x < kCellsPerEdge; ++x) {
            const Vector2 at{origin + kCell * static_cast<float>(x), origin + kCell * static_cast<float>(y)};
            // Returns the renderer so that the caller can keep it for later changes or tint it.
            const auto cell = [&](SceneObject* parent, size_t tile) {
                SceneObject* object = CreateObject("Cell", parent);
                object->transform().SetPosition(at);
                auto* renderer = object->AddComponent<SpriteRenderer>();
                renderer->SetSprite(std::shared_ptr<const Sprite>(tiles[tile]));
                renderer->size = {kCell, kCell};
                return renderer;
            };
            cell(floor, 0);
            // A checkerboard, 2048 of the 4096 cells.
            if ((x + y) % 2 == 0) {
                blocks.push_back(cell(ground, 1));
            }
            if (x % 2 == 0 && y % 2 == 0) {
                cell(sky, 2)->color = {1, 1, 1, 0.65f};
            }
        }
    }
    std::vector<SceneObject*> moving;
    for (int i = 0; i < 50; ++i) {
        SceneObject* object = CreateObject("Tank");
        // Two rows of 25: x runs from -378 to 342, and the integer division gives y = -378 or
        // -178.
        object->transform().SetPosition({origin + 30.0f * static_cast<float>(i % 25), origin + 200.0f * (i / 25)});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::shared_ptr<const Sprite>(tiles[3]));
        renderer->size = {2 * kCell, 2 * kCell};
        renderer->sortingOrder = 3;
        moving.push_back(object);
    }
    backend.Run(2);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (SceneObject* object : moving) {
            Vector3 at = object->transform().position();
            at.x += (frame % 48 < 24) ? 1.0f : -1.0f;
            object->transform().SetPosition(at);
        }
        if (changing) {
            SpriteRenderer* chipped = blocks[static_cast<size_t>(frame) % blocks.size()];
            // Swapping between two tiles makes every visit a real change. A block starts on tile
            // 1, goes to tile 0 on its first visit, and returns to tile 1 when its turn comes
            // again 2048 frames later.
            chipped->SetSprite(std::shared_ptr<const Sprite>(chipped->sprite() == tiles[0].get() ? tiles[1] : tiles[0]));
        }
        backend.Run(1);
        Finish();
    }
    int64_t redraws = 0;
    for (SceneObject* root : {floor, ground, sky}) {
        redraws += root->GetComponent<StaticLayer>()->redrawCount();
    }
    // 4096 floor cells and 1024 foliage cells (32 x 32) follow from the 64-cell edge and must
    // change with it.
    state.SetLabel(backend.rendererName() + ", " + std::to_string(blocks.size() + 4096 + 1024) + " cells, layer redraws " +
                   std::to_string(redraws));
}
BENCHMARK(StaticBoard)
    ->ArgNames({"software", "changing"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The frames are drawn before the loop and none inside it, so each pass reads the same picture and
// times only the read and the encoding.
void ReadPixelsAndJpeg(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessBackend backend(engine, BackendOptions{.width = kWidth, .height = kHeight, .software = software,
                                                   .accelerated = !software, .audio = false});
    Build(true);
    backend.Run(2);
    Texture2D shot(640, 640);
    size_t bytes = 0;
    for (auto _ : state) {
        // The middle square at full height: (1136 - 640) / 2 = 248 pixels are left out on each
        // side.
        shot.ReadPixels({248, 0, 640, 640}, 0, 0);
        bytes = shot.EncodeToJPG(75).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(backend.rendererName() + ", " + std::to_string(bytes / 1024) + " KB");
}
BENCHMARK(ReadPixelsAndJpeg)->ArgNames({"software"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace, because a main inside it would not be the program's entry.
GAME_BENCHMARK_MAIN()
