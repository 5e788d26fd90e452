// The tankbattle executable: the game in a window (the title, then the main scene, or straight into a
// battle of the campaign), or headless runs for screenshots, a battle played to its end by the computer,
// the tour of every screen, the art gallery and the engine's showcase demo.
#include <algorithm>
#include <cerrno>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/WebBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "game/battle/BattleControl.h"
#include "game/battle/BattleRunner.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/device/ShareManager.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/replay/BattleRecording.h"
#include "game/replay/ReplayPlayer.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Tour.h"

using namespace engine;

namespace {

constexpr std::string_view kUsage =
    "usage: tankbattle [options]\n"
    "  --help               this list\n"
    "  --headless           run without a window (with --frames and --screenshot)\n"
    "  --frames N           stop after N frames\n"
    "  --screenshot FILE    save the last frame as a PNG picture\n"
    "  --tour DIR           with --headless: pictures of the title, the land map, every menu and\n"
    "                       the battle with each of its menus, at 16:9 and 4:3 in each language\n"
    "  --gallery FILE       a PNG picture of every sprite of the game's atlases\n"
    "  --demo               the engine's showcase battlefield, headless, its last frame saved\n"
    "  --land L --area A    open the battle of land L (0-13), area A (0-9; its screens show A + 1)\n"
    "  --difficulty D       with --land or --map: 0 normal, 1 hard, 2 very hard, 3 crazy, 4 easy (stored)\n"
    "  --seed S             with --land or --map: the battle's random numbers start from S\n"
    "  --autoplay           with --land: the computer drives your tank (this run only); with\n"
    "                       --headless the battle is played to its end and its outcome printed\n"
    "  --two-players        with --land: two players on one keyboard (this run only): W A S D and\n"
    "                       left Shift, the arrows and right Shift\n"
    "  --replay FILE        play a recorded battle back (in the window, or with --headless without one);\n"
    "                       its end state must match the recording\n"
    "  --record FILE        play a battle with the keyboard (arrows or WASD, Space) and record it\n"
    "  --map NAME           with --record: the stored map (CoreMap-00000-0), --difficulty 0..4, --seed N\n"
    "  --data DIR           keep settings and progress in DIR instead of the user's data folder\n"
    "  --assets DIR         read the game's assets from DIR\n"
    "  --font FILE          draw text with this font\n";
constexpr std::array<std::string_view, 3> kAtlases = {"Battle", "Land", "UI"};

struct Options {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    std::string gallery;
    bool demo = false;
    bool help = false;
    std::string tour;
    // A battle opened at a campaign position
    std::optional<int> land;
    std::optional<int> area;
    std::optional<int> difficulty;
    std::optional<uint64_t> seed;
    bool autoplay = false;
    bool twoPlayers = false;
    bool ownData = false; ///< --data was given
    bool battle() const { return land.has_value() || area.has_value(); }
    // A recorded battle
    std::string replay;
    std::string record;
    game::BattleRunSettings recording; ///< of --record: the map, with --difficulty and --seed
};

/// A whole number in [low, high] from an option's value, or nullopt with the reason in `error`.
std::optional<long long> NumberOption(std::string_view option, const char* text, long long low, long long high,
                                      std::string& error)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno == ERANGE || value < low || value > high) {
        error = std::string(option) + " needs a number from " + std::to_string(low) + " to " + std::to_string(high);
        return std::nullopt;
    }
    return value;
}

/// Options of this program; nullopt, with the reason in `error`, when they make no sense.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--tour" && hasValue) {
            options.tour = argv[++i];
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames <= 0 || frames > 10'000'000) {
                error = "--frames needs a positive number";
                return std::nullopt;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if ((arg == "--land" || arg == "--area" || arg == "--difficulty" || arg == "--seed") && hasValue) {
            const char* text = argv[++i];
            const auto value = arg == "--land"         ? NumberOption(arg, text, 0, 13, error)
                               : arg == "--area"       ? NumberOption(arg, text, 0, 9, error)
                               : arg == "--difficulty" ? NumberOption(arg, text, 0, 4, error)
                                                       : NumberOption(arg, text, 0, 1'000'000'000'000LL, error);
            if (!value) {
                return std::nullopt;
            }
            if (arg == "--land") {
                options.land = static_cast<int>(*value);
            } else if (arg == "--area") {
                options.area = static_cast<int>(*value);
            } else if (arg == "--difficulty") {
                options.difficulty = static_cast<int>(*value);
            } else {
                options.seed = static_cast<uint64_t>(*value);
            }
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--two-players") {
            options.twoPlayers = true;
        } else if (arg == "--gallery" && hasValue) {
            options.gallery = argv[++i];
        } else if ((arg == "--replay" || arg == "--record" || arg == "--map") && hasValue) {
            std::string& value = arg == "--replay" ? options.replay
                                 : arg == "--record" ? options.record
                                                     : options.recording.mapName;
            value = argv[++i];
        } else if ((arg == "--data" || arg == "--assets" || arg == "--font") && hasValue) {
            options.ownData = options.ownData || arg == "--data";
            ++i; // the platform's options, read by Application::Configure
        } else if (arg.starts_with("--data=") || arg.starts_with("--assets=") || arg.starts_with("--font=")) {
            options.ownData = options.ownData || arg.starts_with("--data=");
        } else {
            error = std::string("unknown or incomplete option ") + argv[i];
            return std::nullopt;
        }
    }
    if (!options.record.empty()) {
        options.recording.difficulty = options.difficulty.value_or(options.recording.difficulty);
        options.recording.seed = options.seed.value_or(options.recording.seed);
    } else if ((options.autoplay || options.twoPlayers || options.difficulty || options.seed) && !options.battle()) {
        error = "--autoplay, --two-players, --difficulty and --seed go with --land and --area";
        return std::nullopt;
    }
    return options;
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

/// The sprite of that name from any of the game's atlases, or null.
const Sprite* FindSprite(std::string_view name)
{
    for (std::string_view atlasName : kAtlases) {
        if (auto atlas = SpriteAtlas::Load(atlasName)) {
            if (const Sprite* sprite = atlas->GetSprite(name)) {
                return sprite;
            }
        }
    }
    return nullptr;
}

/// A plain square of one colour, for pictures the art does not have (the showcase still shows something).
std::shared_ptr<Sprite> Swatch(Color color, float pixelsPerUnit)
{
    Texture2D picture(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool edge = x == 0 || y == 0 || x == 23 || y == 23;
            picture.SetPixel(x, y, edge ? Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1} : color);
        }
    }
    picture.Apply();
    return Sprite::Create(picture.texture(), {0.5f, 0.5f}, pixelsPerUnit);
}

struct Picture {
    const Sprite* sprite = nullptr;
    std::shared_ptr<Sprite> owned;
};

Picture PictureOf(std::string_view name, Color fallback)
{
    if (const Sprite* sprite = FindSprite(name)) {
        return {sprite, nullptr};
    }
    auto swatch = Swatch(fallback, 2);
    return {swatch.get(), swatch};
}

SpriteRenderer* AddSprite(SceneObject* object, const Picture& picture, int sortingOrder)
{
    auto* renderer = object->AddComponent<SpriteRenderer>();
    if (picture.owned) {
        renderer->SetSprite(std::shared_ptr<const Sprite>(picture.owned));
    } else {
        renderer->SetSprite(picture.sprite);
    }
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

// ---------------------------------------------------------------------------------------------------------
// The showcase battlefield: 26 x 26 cells of 12 units, tanks on 2 x 2 blocks.

constexpr int kCells = 26;
constexpr float kCell = 12;
constexpr int kBlocks = kCells / 2;

struct Board {
    std::array<std::array<bool, kBlocks>, kBlocks> blocked{};
    Vector2 origin{-kCells * kCell / 2, -kCells * kCell / 2};
    Vector2 BlockCentre(int bx, int by) const { return origin + Vector2{(bx * 2 + 1) * kCell, (by * 2 + 1) * kCell}; }
    bool Free(int bx, int by) const { return bx >= 0 && by >= 0 && bx < kBlocks && by < kBlocks && !blocked[bx][by]; }
};

/// A tank that drives block by block, turning at random where the way ends or when it feels like it.
class ShowcaseTank : public Component {
public:
    const Board* board = nullptr;
    int blockX = 0;
    int blockY = 0;
    int direction = 0; ///< 0 up, 1 left, 2 down, 3 right: a quarter turn each
    float speed = 48;  ///< units per second

    void Start() override
    {
        transform().SetPosition(board->BlockCentre(blockX, blockY));
        ChooseNext();
    }

    void Update() override
    {
        Vector2 at = transform().position().xy();
        const Vector2 goal = board->BlockCentre(targetX_, targetY_);
        const Vector2 way = goal - at;
        const float step = speed * Time::deltaTime();
        if (way.Length() <= step) {
            at = goal;
            blockX = targetX_;
            blockY = targetY_;
            ChooseNext();
        } else {
            at += way * (step / way.Length());
        }
        transform().SetPosition(at);
        transform().SetRotation(90.0f * static_cast<float>(direction));
    }

private:
    void ChooseNext()
    {
        static constexpr int dx[4] = {0, -1, 0, 1};
        static constexpr int dy[4] = {1, 0, -1, 0};
        if (Random::value() < 0.25f || !board->Free(blockX + dx[direction], blockY + dy[direction])) {
            const int first = Random::Range(0, 4);
            for (int i = 0; i < 4; ++i) {
                const int candidate = (first + i) % 4;
                if (board->Free(blockX + dx[candidate], blockY + dy[candidate])) {
                    direction = candidate;
                    break;
                }
            }
        }
        const bool free = board->Free(blockX + dx[direction], blockY + dy[direction]);
        targetX_ = free ? blockX + dx[direction] : blockX;
        targetY_ = free ? blockY + dy[direction] : blockY;
    }

    int targetX_ = 0;
    int targetY_ = 0;
};

/// Sets off an explosion somewhere on the board now and then.
class ShowcaseFireworks : public Component {
public:
    std::vector<ParticleSystem*> bursts;
    const Board* board = nullptr;

    void Update() override
    {
        wait_ -= Time::deltaTime();
        if (wait_ > 0 || bursts.empty()) {
            return;
        }
        wait_ = Random::Range(0.3f, 0.9f);
        ParticleSystem* burst = bursts[next_++ % bursts.size()];
        burst->transform().SetPosition(board->BlockCentre(Random::Range(0, kBlocks), Random::Range(0, kBlocks)));
        burst->Play();
    }

private:
    float wait_ = 0.2f;
    size_t next_ = 0;
};

Board gBoard;

void BuildShowcase()
{
    Random::InitState(20240601);
    SceneObject* cameraObject = CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 160;
    camera->backgroundColor = {0.08f, 0.09f, 0.11f, 1};

    // Terrain rarely changes: one static layer holds every floor and block cell.
    SceneObject* terrain = CreateObject("Terrain");
    terrain->AddComponent<StaticLayer>()->sortingOrder = 0;
    const Picture road = PictureOf("road", {0.35f, 0.33f, 0.3f, 1});
    const Picture sand = PictureOf("sand0", {0.75f, 0.65f, 0.4f, 1});
    const Picture sea = PictureOf("sea", {0.15f, 0.35f, 0.75f, 1});
    const Picture brick = PictureOf("brick0-15", {0.7f, 0.3f, 0.2f, 1});
    const Picture metal = PictureOf("metal-0", {0.6f, 0.6f, 0.65f, 1});
    const Picture leaf = PictureOf("leaf0", {0.2f, 0.6f, 0.25f, 1});
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const int bx = x / 2;
            const int by = y / 2;
            SceneObject* cell = CreateObject("Cell", terrain);
            cell->transform().SetPosition(gBoard.origin + Vector2{(x + 0.5f) * kCell, (y + 0.5f) * kCell});
            const bool lake = bx >= 5 && bx <= 7 && by >= 5 && by <= 6;
            const bool wall = (by == 3 || by == 9) && bx >= 2 && bx <= 10 && bx != 6;
            const bool pillar = (bx == 2 || bx == 10) && (by == 6);
            const Picture& floor = lake ? sea : ((bx + by) % 5 == 0 ? sand : road);
            AddSprite(cell, floor, 0)->size = {kCell, kCell};
            if (wall || pillar) {
                SceneObject* block = CreateObject("Block", cell);
                AddSprite(block, wall ? brick : metal, 1)->size = {kCell, kCell};
            }
            gBoard.blocked[bx][by] = gBoard.blocked[bx][by] || lake || wall || pillar;
        }
    }

    // Tanks of three sides, then cover above them.
    const char* tankNames[] = {"Tank1", "Tank21", "Tank31", "Tank2", "Tank22", "Tank32"};
    const Color tankColors[] = {{0.9f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.8f, 0.3f, 0.3f, 1}};
    const int starts[][2] = {{0, 0}, {12, 0}, {0, 12}, {12, 12}, {6, 0}, {6, 12}};
    for (int i = 0; i < 6; ++i) {
        SceneObject* tank = CreateObject(std::string("Tank ") + std::to_string(i));
        AddSprite(tank, PictureOf(tankNames[i], tankColors[i % 3]), 5)->size = {2 * kCell, 2 * kCell};
        auto* driver = tank->AddComponent<ShowcaseTank>();
        driver->board = &gBoard;
        driver->blockX = starts[i][0];
        driver->blockY = starts[i][1];
        driver->speed = 36.0f + 8.0f * static_cast<float>(i % 3);
    }
    for (int x = 0; x < 6; ++x) {
        SceneObject* bush = CreateObject("Leaf");
        bush->transform().SetPosition(gBoard.BlockCentre(3 + x, 11));
        AddSprite(bush, leaf, 8)->size = {2 * kCell, 2 * kCell};
    }

    // Smoke over the lake and explosions here and there.
    const Picture smoke = PictureOf("smoke-puff-light", {0.8f, 0.8f, 0.8f, 1});
    static std::vector<std::shared_ptr<Sprite>> keep;
    if (smoke.owned) {
        keep.push_back(smoke.owned);
    }
    SceneObject* chimney = CreateObject("Smoke");
    chimney->transform().SetPosition(gBoard.BlockCentre(6, 6));
    auto* plume = chimney->AddComponent<ParticleSystem>();
    plume->sprite = smoke.sprite;
    plume->loop = true;
    plume->count = 24;
    plume->lifetime = 2.0f;
    plume->minSpeed = 4;
    plume->maxSpeed = 14;
    plume->startSize = 8;
    plume->endSize = 26;
    plume->startColor = {0.9f, 0.9f, 0.9f, 0.8f};
    plume->endColor = {0.6f, 0.6f, 0.6f, 0};
    plume->sortingOrder = 9;
    plume->Play();

    SceneObject* fireworks = CreateObject("Fireworks");
    auto* show = fireworks->AddComponent<ShowcaseFireworks>();
    show->board = &gBoard;
    const Picture spark = PictureOf("explosion-particle", {1, 0.8f, 0.3f, 1});
    if (spark.owned) {
        keep.push_back(spark.owned);
    }
    for (int i = 0; i < 3; ++i) {
        SceneObject* burstObject = CreateObject("Explosion", fireworks);
        auto* burst = burstObject->AddComponent<ParticleSystem>();
        burst->playOnEnable = false;
        burst->sprite = spark.sprite;
        burst->count = 28;
        burst->lifetime = 0.7f;
        burst->minSpeed = 20;
        burst->maxSpeed = 70;
        burst->startSize = 7;
        burst->endSize = 2;
        burst->startColor = {1, 0.9f, 0.4f, 1};
        burst->endColor = {0.9f, 0.2f, 0.1f, 0};
        burst->sortingOrder = 7;
        show->bursts.push_back(burst);
    }

    SceneObject* title = CreateObject("Title");
    title->transform().SetPosition({-222, 0});
    auto* caption = title->AddComponent<TextMesh>();
    caption->text = "Tank Battle\n坦克大戰\n坦克大战";
    caption->size = 14;
    caption->color = {1, 0.95f, 0.7f, 1};
    caption->sortingOrder = 20;
}

// ---------------------------------------------------------------------------------------------------------
// The gallery: every sprite of every atlas with its name, and a line in each language.

constexpr int kGalleryColumns = 12;
constexpr int kGalleryCell = 94;
constexpr int kGalleryBox = 64;
constexpr int kGalleryHeader = 110;

struct GalleryEntry {
    std::string name;
    const Sprite* sprite;
};

std::vector<GalleryEntry> GalleryEntries()
{
    std::vector<GalleryEntry> entries;
    for (std::string_view atlasName : kAtlases) {
        auto atlas = SpriteAtlas::Load(atlasName);
        if (!atlas) {
            continue;
        }
        for (const std::string& name : atlas->names()) {
            entries.push_back({name, atlas->GetSprite(name)});
        }
    }
    return entries;
}

void BuildGallery(const std::vector<GalleryEntry>& entries, int width, int height)
{
    SceneObject* cameraObject = CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // One world unit per screen pixel, the origin at the bottom-left corner.
    camera->orthographicSize = static_cast<float>(height) / 2;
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
        const int column = static_cast<int>(i) % kGalleryColumns;
        const int row = static_cast<int>(i) / kGalleryColumns;
        const float left = static_cast<float>(column * kGalleryCell);
        const float top = static_cast<float>(height - kGalleryHeader - row * kGalleryCell);
        const Sprite& sprite = *entries[i].sprite;

        // Small sprites grow by whole factors (crisp pixels), large ones shrink to fit the box.
        const float w = static_cast<float>(sprite.rect.width);
        const float h = static_cast<float>(sprite.rect.height);
        float scale = std::min(kGalleryBox / w, kGalleryBox / h);
        if (scale >= 1) {
            scale = std::floor(scale);
        }
        SceneObject* holder = CreateObject(entries[i].name);
        // Placed by the picture's centre, whatever its pivot.
        const Vector2 centre{left + kGalleryCell / 2.0f, top - 8 - kGalleryBox / 2.0f};
        holder->transform().SetPosition(centre + Vector2{(sprite.pivot.x - 0.5f) * w * scale,
                                                         (sprite.pivot.y - 0.5f) * h * scale});
        auto* renderer = holder->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&sprite);
        renderer->size = {w * scale, h * scale};

        SceneObject* label = CreateObject("Name", holder);
        label->transform().SetPosition({left + kGalleryCell / 2.0f, top - kGalleryBox - 18});
        auto* name = label->AddComponent<TextMesh>();
        name->text = entries[i].name;
        name->size = entries[i].name.size() > 14 ? 9 : 11;
        name->color = {0.85f, 0.88f, 0.95f, 1};
    }
}

int RunGallery(const std::string& path)
{
    Engine engine;
    // A first look at the atlases, without a device, sizes the picture; they load again on the device.
    const int count = static_cast<int>(GalleryEntries().size());
    SpriteAtlas::UnloadAll();
    const int rows = std::max(1, (count + kGalleryColumns - 1) / kGalleryColumns);
    const int width = kGalleryColumns * kGalleryCell;
    const int height = std::min(8000, kGalleryHeader + rows * kGalleryCell + 8);
    // ... then the real one, sized for the grid.
    HeadlessBackend backend(engine, BackendOptions{.width = width, .height = height, .audio = false});
    const std::vector<GalleryEntry> entries = GalleryEntries();
    BuildGallery(entries, width, height);
    backend.Run(1);
    if (entries.empty()) {
        Log::Warning("tankbattle: no atlas found under " + Application::assetPath() + "/Art");
    }
    if (!backend.SavePng(path)) {
        return 1;
    }
    std::printf("gallery: %d sprites of %zu atlases in %s\n", count, kAtlases.size(), path.c_str());
    return 0;
}

int RunDemo(int frames)
{
    Engine engine;
    HeadlessBackend backend(engine);
    BuildShowcase();
    const int total = frames > 0 ? frames : 300;
    backend.Run(total);
    const std::string path = Application::persistentDataPath() + "/demo.png";
    const bool saved = backend.SavePng(path);
    std::printf("demo: %d frames on the %s renderer, %d items drawn, screenshot %s\n", total,
                backend.rendererName().c_str(), backend.worldRenderer().drawnCount(),
                saved ? path.c_str() : "not written");
    return saved ? 0 : 1;
}

/// The game as a player starts it: the title, which opens the main scene; or, with --land, straight into
/// that battle, set up as the stage menu sets up a run.
void StartGame(const Options& options)
{
    game::SceneBuilders::RegisterAll();
    if (!options.battle()) {
        SceneManager::LoadScene(std::string(game::SceneBuilders::kStartupScene));
        return;
    }
    game::GameControl& control = game::GameControl::share();
    game::GameStatus& status = game::GameStatus::share();
    if (options.difficulty) {
        control.SetDifficulty(*options.difficulty);
    }
    control.SetIsTwoPlayModeForRun(options.twoPlayers);
    control.SetIsResume(true);
    status.currentLand = options.land.value_or(0);
    status.currentArea = options.area.value_or(0);
    status.currentLevel = 0;
    status.SetEarnedCoins(0);
    status.playerTankLevel = 0;
    status.helperTankLevel = 0;
    status.playerLife = status.maxLife;
    status.helperLife = options.twoPlayers ? status.maxLife : 0;
    game::GameSceneControl::autoPlay = options.autoplay;
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    SceneManager::LoadScene(std::string(game::SceneBuilders::kGameScene));
}

/// Plays the battle of the options to its end without a window and prints its outcome on one line.
int RunAutoplay(const Options& options)
{
    // Unless told where, the run keeps its settings and progress apart from the player's.
    std::error_code error;
    std::filesystem::path data;
    if (!options.ownData) {
        data = std::filesystem::temp_directory_path(error) / ("tankbattle-autoplay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data, error);
        Application::SetPersistentDataPath(data.string());
    }
    constexpr int64_t kLongestBattle = 60LL * 60 * 30; // half an hour of frames
    int64_t frames = 0;
    game::BattleOutcome outcome;
    {
        Engine engine;
        HeadlessBackend backend(engine, BackendOptions{.width = 1136, .height = 640, .audio = false});
        StartGame(options);
        const game::BattleControl* battle = nullptr;
        while (frames < kLongestBattle) {
            backend.Run(1);
            ++frames;
            battle = game::BattleControl::share();
            if (battle && (battle->isGameComplete() || battle->isGameOver())) {
                break;
            }
            if (!battle && frames > 10) {
                break; // the battle could not start (its reason is in the log)
            }
        }
        outcome.frames = frames;
        if (battle) {
            outcome.finished = battle->isGameComplete() || battle->isGameOver();
            outcome.victory = battle->isGameComplete();
            outcome.enemiesDestroyed = battle->enemyTankDestroyCount();
            // Stars are what a won area records; a lost battle earns none.
            outcome.starScore = outcome.victory ? std::clamp(battle->score(), 0, 3) : 0;
            outcome.livesLeft = game::GameStatus::share().playerLife;
            outcome.starBaseLost = battle->map && battle->map->starBase && battle->map->starBase->isDestroy();
        }
    }
    std::printf("%s\n", outcome.ToString().c_str());
    if (!data.empty()) {
        std::filesystem::remove_all(data, error);
    }
    return 0;
}

int RunTour(const std::string& folder)
{
    game::Tour::AddMainScenePages();
    game::Tour::AddBattleScenePages();
    const int written = game::Tour::Run(folder);
    if (written < 0) {
        return 1;
    }
    std::printf("tour: %d pictures in %s\n", written, folder.c_str());
    return 0;
}

int RunHeadless(const Options& options)
{
    Engine engine;
    HeadlessBackend backend(engine);
    StartGame(options);
    backend.Run(options.frames > 0 ? options.frames : 1);
    if (!options.screenshot.empty() && !backend.SavePng(options.screenshot)) {
        return 1;
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page's test shares a picture as the capture menu does.
extern "C" EMSCRIPTEN_KEEPALIVE void tankbattle_share_picture(const char* path) { game::ShareManager::ShareImage(path); }

// In a page the browser runs the frames after main has returned to it, so what they use outlives main.
// Quitting shows the title again: a page is not closed by its game.
int RunInBrowser(const Options& options)
{
    static Engine engine;
    static WebBackend backend(engine);
    if (!backend.ok()) {
        return 1; // the page shows why it cannot play (its failure cover)
    }
    StartGame(options);
    backend.Run(std::string(game::SceneBuilders::kStartupScene));
}
#endif

int RunWindow(const Options& options)
{
    Engine engine;
    SdlBackend backend(engine);
    if (!backend.ok()) {
        return 1;
    }
    StartGame(options);
    if (options.screenshot.empty()) {
        backend.Run(options.frames);
        return 0;
    }
    // The last frame is saved between drawing and showing, while its picture is still there to read.
    const int frames = options.frames > 0 ? options.frames : 1;
    if (frames > 1) {
        backend.Run(frames - 1); // Run(0) would mean until the window closes
    }
    backend.PumpEvents();
    engine.Step(1'000'000 / 60);
    const bool saved = backend.SavePng(options.screenshot);
    backend.Show();
    return saved ? 0 : 1;
}

/// An installed game keeps its content in share/tankbattle beside bin/: found from the executable's own
/// place, so any install prefix works. An --assets option or TANKBATTLE_ASSETS still wins.
void FindInstalledAssets(int argc, char** argv)
{
#ifdef TANKBATTLE_INSTALLED_ASSETS
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--assets")) {
            return;
        }
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (std::getenv("TANKBATTLE_ASSETS") || error ||
        std::filesystem::is_directory(exe.parent_path() / "assets", error)) {
        return;
    }
    const std::filesystem::path installed = exe.parent_path() / TANKBATTLE_INSTALLED_ASSETS;
    if (std::filesystem::is_directory(installed, error)) {
        Application::SetAssetPath(std::filesystem::weakly_canonical(installed, error).string());
    }
#else
    (void)argc;
    (void)argv;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    Application::Configure(argc, argv);
    FindInstalledAssets(argc, argv);
    std::string optionError;
    std::optional<Options> options = ParseOptions(argc, argv, optionError);
    if (!options) {
#ifdef __EMSCRIPTEN__
        // The options come from the page's address, typed or shared by hand: what makes no sense there is
        // set aside with one line, and the game opens its title rather than nothing at all.
        std::fprintf(stderr, "tankbattle: the address is set aside (%s); the title opens\n", optionError.c_str());
        options = Options{};
#else
        std::fprintf(stderr, "tankbattle: %s\n", optionError.c_str());
        std::fputs(kUsage.data(), stderr);
        return 2;
#endif
    }
    if (options->help) {
        std::fputs(kUsage.data(), stdout);
        return 0;
    }
    if (!options->tour.empty()) {
        return RunTour(options->tour);
    }
    if (!options->gallery.empty()) {
        return RunGallery(options->gallery);
    }
    if (!options->replay.empty()) {
        return game::ReplayPlayer::PlayFile(options->replay, !options->headless);
    }
    if (!options->record.empty()) {
        return game::BattleRecording::RecordFile(options->recording, options->record);
    }
    if (options->demo) {
        return RunDemo(options->frames);
    }
    if (options->headless && options->autoplay) {
        return RunAutoplay(*options);
    }
    if (options->headless) {
        return RunHeadless(*options);
    }
#ifdef __EMSCRIPTEN__
    return RunInBrowser(*options);
#else
    return RunWindow(*options);
#endif
}
