// mapexchange: the map exchange tool. In a window it previews, converts and photographs one map at a time
// (keys beside the board); with --batch it converts every older map of the campaign headless, writes the
// stored maps and the thumbnails into the source tree's assets folder, and a contact sheet for review.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/core/MapFileManager.h"
#include "tools/map_exchange/ContactSheet.h"
#include "tools/map_exchange/MapExchange.h"
#include "tools/map_exchange/MapExchangePlugin.h"
#include "tools/map_exchange/MapExchangeScene.h"
#include "game/core/GameIdentity.h"

namespace {

constexpr std::string_view kUsage =
    "usage: mapexchange [--batch] [--write ASSETS] [--sheet FILE.png] [--index N]\n"
    "                   [--headless] [--convert] [--frames N] [--screenshot FILE.png] [--assets DIR]\n"
    "  --write ASSETS  the source tree's assets folder to read older maps from and write into\n"
    "                  (default: the tree this tool was built from)\n"
    "  --batch         convert every older map of the campaign with thumbnails, then write the contact sheet\n"
    "  --sheet FILE    where the contact sheet goes (default: the build folder's MapContactSheet.png)\n"
    "  --index N       the map to start on; --convert converts it at once, else its stored map is shown\n"
    "  --headless, --frames, --screenshot  a look at the preview without a window\n";

// What the command line asks for. A frames of 0 means that no count was given and leaves it to the
// run function; an empty screenshot means that no picture is taken.
struct Options {
    std::string write = TANKBATTLE_SOURCE_ASSETS;
    std::string sheet = std::string(TANKBATTLE_BUILD_DIR) + "/MapContactSheet.png";
    bool batch = false;
    bool headless = false;
    bool convert = false;
    int index = 0;
    int frames = 0;
    std::string screenshot;
};

// The text must be a number to its last character, so "12x" fails at the x. strtol clamps an
// overflow to the limits of long, which the range check then rejects for the ranges used here. On
// failure value stays as it was.
bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (*end != '\0' || number < low || number > high) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// Walks the arguments once; an option with a value takes the next argument by advancing i. One
// that stands last without its value matches no branch and is reported by the final else. An empty
// result makes main print the usage and return 2.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--batch") {
            options.batch = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--convert") {
            options.convert = true;
        } else if (arg == "--write" && hasValue) {
            options.write = argv[++i];
        } else if (arg == "--sheet" && hasValue) {
            options.sheet = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--index" && hasValue) {
            // The upper limit keeps the index within the five digits of a name such as
            // Map-00023-1.
            if (!ReadNumber(argv[++i], 0, 99999, options.index)) {
                std::fprintf(stderr, "mapexchange: --index needs a map index from 0 to 99999\n");
                return std::nullopt;
            }
        } else if (arg == "--frames" && hasValue) {
            // Starting at 1 leaves 0 free to mean that no count was given.
            if (!ReadNumber(argv[++i], 1, 10'000'000, options.frames)) {
                std::fprintf(stderr, "mapexchange: --frames needs a positive number\n");
                return std::nullopt;
            }
        } else if ((arg == "--data" || arg == "--assets" || arg == "--font") && hasValue) {
            ++i; // the platform's options, read by Application::Configure
        } else {
            std::fprintf(stderr, "mapexchange: unknown or incomplete option %s\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

bool AssetsFolderPresent(const std::string& folder)
{
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // an absent folder.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    std::fprintf(stderr, "mapexchange: there is no assets folder at %s; give the source tree's with --write\n",
                 folder.c_str());
    return false;
}

/// The tool opens on a map: converted at once, or its stored map.
void OpenOn(mapexchange::MapExchange& tool, const Options& options)
{
    // Convert and TryLoad take no arguments and work on these two fields, so they are set first.
    // Their results are dropped: a missing or refused map does not change the exit code.
    tool.index = options.index;
    tool.subIndex = 0;
    if (options.convert) {
        tool.Convert();
    } else {
        tool.TryLoad();
    }
}

int RunBatch(const Options& options)
{
    int converted = 0;
    int refused = 0;
    int thumbnails = 0;
    {
        // Engine and backend live only in this block and are gone before the contact sheet is
        // written. The tool belongs to their scene, so its counts are copied out before the block
        // ends.
        engine::Engine engine;
        engine::HeadlessBackend backend(engine, engine::BackendOptions{.audio = false});
        mapexchange::MapExchange* tool = mapexchange::MapExchangeScene::Build(options.write);
        backend.Run(1);
        // This only starts the batch, which advances as the frames below run; batchDone tells when
        // it has ended.
        tool->StartConvertAll();
        // Each map takes a handful of frames; the bound only stops a batch that has gone wrong.
        for (int frame = 0; frame < 100'000 && !tool->batchDone(); ++frame) {
            backend.Run(1);
        }
        if (!tool->batchDone()) {
            std::fprintf(stderr, "mapexchange: the batch did not finish\n");
            return 1;
        }
        converted = tool->convertedCount();
        refused = tool->refusedCount();
        thumbnails = tool->thumbnailCount();
    }
    const std::string legacy = game::MapFileManager::AddPath(options.write, mapexchange::MapExchangePlugin::kExchangeFolder);
    const bool sheet = mapexchange::ContactSheet::Write(options.write, legacy, mapexchange::MapExchange::kCampaignMaps,
                                                        options.sheet);
    std::printf("mapexchange: converted %d maps into %s/MapData, %d thumbnails, contact sheet %s\n", converted,
                options.write.c_str(), thumbnails, sheet ? options.sheet.c_str() : "not written");
    if (refused > 0) {
        std::fprintf(stderr, "mapexchange: %d maps break the battle's or the campaign's rules and were not written "
                             "(the reasons are in the log above)\n", refused);
    }
    // Success needs at least one converted map, a written sheet and no refusals: 138 converted and
    // 2 refused returns 1, although the 138 maps stay written.
    return converted > 0 && sheet && refused == 0 ? 0 : 1;
}

int RunHeadless(const Options& options)
{
    engine::Engine engine;
    engine::HeadlessBackend backend(engine, engine::BackendOptions{.audio = false});
    mapexchange::MapExchange* tool = mapexchange::MapExchangeScene::Build(options.write);
    backend.Run(1);
    OpenOn(*tool, options);
    backend.Run(options.frames > 0 ? options.frames : 2);
    if (!options.screenshot.empty() && !backend.SavePng(options.screenshot)) {
        return 1;
    }
    return 0;
}

int RunWindow(const Options& options)
{
    engine::Engine engine;
    engine::SdlBackend backend(engine, engine::BackendOptions{.title = "Map Exchange"});
    if (!backend.ok()) {
        return 1;
    }
    mapexchange::MapExchange* tool = mapexchange::MapExchangeScene::Build(options.write);
    backend.Run(1);
    OpenOn(*tool, options);
    if (options.screenshot.empty()) {
        backend.Run(options.frames);
        return 0;
    }
    // The last frame is stepped by hand so that the picture is taken between Step and Show. With
    // --frames 10, Run does 9 and Step the tenth; with 1 or no count Run still does one, making
    // two in all.
    backend.Run(options.frames > 1 ? options.frames - 1 : 1);
    backend.PumpEvents();
    engine.Step(1'000'000 / 60);
    const bool saved = backend.SavePng(options.screenshot);
    backend.Show();
    return saved ? 0 : 1;
}

} // namespace

// Exit codes: 2 for a command line that cannot be read, 1 for a run that failed, 0 otherwise. The
// assets folder is checked only after parsing, since --write may name it.
int main(int argc, char** argv)
{
    game::GameIdentity::Apply();
    engine::Application::Configure(argc, argv);
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        // fputs needs a terminated string; data() gives one because the view covers a whole
        // literal.
        std::fputs(kUsage.data(), stderr);
        return 2;
    }
    if (!AssetsFolderPresent(options->write)) {
        // A batch would have no folder to read from here, so it stops before an engine is built.
        if (options->batch) {
            return 1;
        }
        // The window still opens: it says the same on screen, and maps can be looked at but not written.
    }
    if (options->batch) {
        return RunBatch(*options);
    }
    return options->headless ? RunHeadless(*options) : RunWindow(*options);
}
