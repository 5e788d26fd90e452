/*
 * Converts older text maps into the stored JSON maps and previews them on a battlefield, driven by
 * keys or by batch sequences. index and subIndex name the current map for reading, writing and
 * capturing alike, so they must be set before Convert, TryLoad or CaptureMap runs. Convert reads a
 * map through the plugin, checks it against the campaign rules, saves it only if it has no faults,
 * and shows it either way. The two sequences repeat that over many maps, while Update ignores the
 * keys.
 */
#include "tools/map_exchange/MapExchange.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/SequenceAwaiters.h"
#include "engine/platform/Application.h"
#include "game/battlefield/TankView.h"
#include "game/core/GameLog.h"
#include "game/core/MapFileManager.h"
#include "game/battlefield/CampaignRules.h"

namespace mapexchange {

using game::CampaignRules;
using game::GameLog;
using game::MapData;
using game::MapFileManager;

MapExchange::MapExchange()
{
    On("OnClickStartConvert", &MapExchange::OnClickStartConvert);
    On("OnClickTestConvert", &MapExchange::OnClickTestConvert);
}

// Names ---------------------------------------------------------------------------------------------

std::string MapExchange::LegacyName(int mapIndex, int level)
{
    char name[48];
    // The index is padded to five digits, so map 12 at level 3 gives "Map-00012-3".
    std::snprintf(name, sizeof name, "Map-%05d-%d", mapIndex, level);
    return name;
}

std::string MapExchange::StoredMapPath(int mapIndex, int level) const
{
    return MapFileManager::AddPath(MapFileManager::AddPath(assetsFolder, "MapData"), MapData::FileName(mapIndex, level) + ".json");
}

std::string MapExchange::LegacyMapPath(int mapIndex, int level) const
{
    return MapFileManager::AddPath(MapFileManager::AddPath(assetsFolder, MapExchangePlugin::kExchangeFolder),
                                   LegacyName(mapIndex, level) + ".txt");
}

bool MapExchange::AssetsFolderExists() const
{
    // The error_code form makes a path that cannot be examined count as no folder instead of
    // throwing.
    std::error_code error;
    return !assetsFolder.empty() && std::filesystem::is_directory(assetsFolder, error);
}

// Operations ----------------------------------------------------------------------------------------

void MapExchange::Start()
{
    index = 0;
    subIndex = 0;
    plugin.Initial(assetsFolder);
    if (!AssetsFolderExists()) {
        const std::string line = "no assets folder at \"" + assetsFolder + "\": maps can be neither read nor written";
        GameLog::Print(line);
        SetStatus(line);
        return;
    }
    SetStatus("Older maps from " + MapFileManager::AddPath(assetsFolder, MapExchangePlugin::kExchangeFolder));
}

void MapExchange::Update()
{
    using engine::Input;
    using engine::KeyCode;
    // A running batch moves index and subIndex itself, so a key that changed them midway would
    // redirect its next read or write. Escape is held back as well.
    if (batch.IsRunning()) {
        return; // one thing at a time while a batch converts
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        Convert();
    } else if (Input::GetKeyDown(KeyCode::N)) {
        NextMap();
    } else if (Input::GetKeyDown(KeyCode::L)) {
        TryLoad();
    } else if (Input::GetKeyDown(KeyCode::P)) {
        CaptureMap();
    } else if (Input::GetKeyDown(KeyCode::B)) {
        batch = StartSequence(ConvertSequence());
    } else if (Input::GetKeyDown(KeyCode::A)) {
        StartConvertAll();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        engine::Application::Quit();
    }
}

void MapExchange::OnClickStartConvert()
{
    if (convertButton) {
        convertButton->SetActive(false);
    }
}

// Copies the plugin's current map into a MapData, so Load must have run first. The three layers
// differ only in their getter, hence the table of member pointers. Cells are stored row by row: on
// a board of 26, cell (3, 2) lands at 2 * 26 + 3 = 55.
MapData MapExchange::ReadLoadedMap(const MapExchangePlugin& plugin)
{
    using Getter = int (MapExchangePlugin::*)(int, int) const;
    const int size = plugin.GetBoardSize();
    MapData map(size);
    const std::pair<std::vector<int>*, Getter> layers[] = {{&map.sky, &MapExchangePlugin::GetSky},
                                                           {&map.ground, &MapExchangePlugin::GetGround},
                                                           {&map.underGround, &MapExchangePlugin::GetUnderGround}};
    for (const auto& [layer, get] : layers) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                (*layer)[static_cast<std::size_t>(y * size + x)] = (plugin.*get)(x, y);
            }
        }
    }
    for (int slot = 0; slot < MapData::kSlotCount; ++slot) {
        map.others[static_cast<std::size_t>(slot)] = plugin.GetItemLocation(slot);
    }
    return map;
}

bool MapExchange::Convert()
{
    plugin.Load(filename());
    // The board size is the sign of a successful load: zero or less is treated as no map.
    boardSize = plugin.GetBoardSize();
    GameLog::Print(filename() + " : size -> " + std::to_string(boardSize));
    if (boardSize <= 0) {
        // Writing the empty map would overwrite a stored map with nothing a battle can use.
        ClearPreview();
        SetStatus(filename() + ": the library has no map of this name (see its line in the log); nothing written");
        return false;
    }
    mapData = ReadLoadedMap(plugin);
    std::string outcome;
    bool written = false;
    // A map the battle or the campaign would refuse is previewed with its faults, never stored: written over
    // a stored map, it would take the campaign's good one away.
    if (const std::vector<std::string> faults = CampaignRules::Faults(mapData); !faults.empty()) {
        // Counts rule breaks only; a map the library lacks or a failed write is not added.
        ++refused;
        std::string reasons;
        for (const std::string& fault : faults) {
            reasons += (reasons.empty() ? "" : "; ") + fault;
        }
        outcome = "not written: it breaks the rules below";
        GameLog::Print(filename() + " not written: " + reasons);
    } else {
        written = SaveConverted(outcome);
    }
    // converted grows only after Convert returns, so the map in hand is one more: with 4 done, the
    // headline says 5.
    const std::string progress = batch.IsRunning() ? " (batch: " + std::to_string(converted + 1) + ")" : "";
    ShowMap(mapData, filename() + " -> " + MapData::FileName(index, subIndex) + progress + "\n" + outcome);
    return written;
}

// Stores mapData under the current index and subIndex. Each way out fills outcome, which Convert
// shows below the headline.
bool MapExchange::SaveConverted(std::string& outcome) const
{
    // Checked before create_directories, which would otherwise build a new folder tree at a
    // mistyped assets path.
    if (!AssetsFolderExists()) {
        outcome = "not written: there is no assets folder at \"" + assetsFolder + "\"";
        GameLog::Print(outcome);
        return false;
    }
    const std::string path = StoredMapPath(index, subIndex);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // The error from creating the folder is not examined; whether the map was stored is decided by
    // Save alone.
    if (!MapFileManager::Save(mapData, path, false)) {
        outcome = "not written: cannot write " + path;
        return false;
    }
    // Shortens the path by its text alone: "/work/assets/MapData/a.json" under "/work/assets"
    // becomes "MapData/a.json".
    outcome = "written to " + std::filesystem::path(path).lexically_relative(assetsFolder).string();
    return true;
}

// Shows the stored map of the current index and subIndex. A missing file and an unreadable one get
// different status lines; both clear the preview but leave mapData as it was.
bool MapExchange::TryLoad()
{
    const std::string path = StoredMapPath(index, subIndex);
    if (!MapFileManager::isFileExit(path)) {
        ClearPreview();
        SetStatus(MapData::FileName(index, subIndex) + ": no stored map at " + path);
        return false;
    }
    std::optional<MapData> map = MapFileManager::Load<MapData>(path, false);
    if (!map) {
        ClearPreview();
        SetStatus(MapData::FileName(index, subIndex) + ": " + path + " is not a map (see the log)");
        return false;
    }
    mapData = std::move(*map);
    ShowMap(mapData, MapData::FileName(index, subIndex) + " (stored)");
    GameLog::Print("Load : " + filename() + " : size -> " + std::to_string(mapData.boardSize));
    return true;
}

void MapExchange::NextMap()
{
    // There is no upper bound: past the last stored map the index still advances, and TryLoad
    // reports that nothing is stored there.
    index += 1;
    subIndex = 0;
    ClearPreview();
    TryLoad();
}

void MapExchange::CaptureMap()
{
    if (!capture) {
        GameLog::Print("the tool has no map capture; no thumbnail");
        return;
    }
    // Only the index is handed over, not the level. The capture may still be running when this
    // returns, so a caller that needs the result waits on isCapturing.
    capture->index = index;
    capture->CaptureImage();
}

engine::Sequence MapExchange::ConvertSequence()
{
    // The start is copied because the loop overwrites index. From index 40 it covers maps 40 to 49
    // and leaves index at 49, whether or not those files exist.
    const int s = index;
    converted = 0;
    co_await engine::WaitForEndOfFrame{};
    for (int i = s; i < s + 10; ++i) {
        for (int k = 0; k < 3; ++k) {
            index = i;
            subIndex = k;
            if (!MapFileManager::isFileExit(LegacyMapPath(i, k))) {
                continue; // levels the older maps do not have are no error
            }
            converted += Convert() ? 1 : 0;
            // The waits leave each result on screen for half a second, then a short blank before
            // the next.
            co_await engine::WaitForSeconds{0.5f};
            ClearPreview();
            co_await engine::WaitForSeconds{0.2f};
        }
    }
}

void MapExchange::StartConvertAll()
{
    if (batch.IsRunning()) {
        return;
    }
    // batchFinished turns true again only at the end of ConvertAllSequence; the ten-map sequence
    // does not touch it.
    batchFinished = false;
    refused = 0;
    batch = StartSequence(ConvertAllSequence());
}

engine::Sequence MapExchange::ConvertAllSequence()
{
    converted = 0;
    thumbnails = 0;
    // Suspending first lets StartSequence return and batch be assigned before Convert asks whether
    // a batch is running.
    co_await engine::WaitForEndOfFrame{};
    for (int i = 0; i < kCampaignMaps; ++i) {
        // The first missing level ends a map here, unlike in ConvertSequence: with levels 0 and 2
        // present, only 0 is converted.
        for (int k = 0; k < kMaxLevels && MapFileManager::isFileExit(LegacyMapPath(i, k)); ++k) {
            index = i;
            subIndex = k;
            if (!Convert()) {
                continue;
            }
            ++converted;
            // A thumbnail is taken from level 0 only, so a map whose level 0 was not written gets
            // none, even if later levels convert.
            if (k != 0 || !capture) {
                continue;
            }
            co_await engine::NextFrame{}; // the preview is on screen before the capture reads it
            CaptureMap();
            // Waiting keeps the next Convert from replacing the preview during the capture, and
            // lastWritten is read only once the capture is over.
            co_await engine::WaitUntil{[this] { return !capture->isCapturing(); }};
            thumbnails += capture->lastWritten() ? 1 : 0;
        }
    }
    ClearPreview();
    const std::string refusals = refused > 0 ? ", " + std::to_string(refused) + " refused" : "";
    SetStatus("Converted " + std::to_string(converted) + " maps, " + std::to_string(thumbnails) + " thumbnails" +
              refusals);
    GameLog::Print("converted " + std::to_string(converted) + " maps and wrote " + std::to_string(thumbnails) +
                   " thumbnails" + refusals);
    batchFinished = true;
}

// Preview -------------------------------------------------------------------------------------------

void MapExchange::ShowMap(const MapData& map, const std::string& headline)
{
    ClearPreview();
    std::string text = headline;
    // Two checks are at work: Faults lists what breaks the campaign's rules, while FindFault alone
    // decides how to draw. A map with campaign faults only is still drawn by DrawMap.
    const std::vector<std::string> faults = CampaignRules::Faults(map);
    if (!display) {
        text += "\nno battlefield to preview on";
    } else if (map.FindFault().empty()) {
        display->DrawMap(map);
    } else {
        DrawRefused(map);
    }
    FitCamera();
    for (const std::string& fault : faults) {
        text += "\n! " + fault;
    }
    if (faults.empty()) {
        text += "\nA sound campaign map";
    }
    SetStatus(text);
}

void MapExchange::DrawRefused(const MapData& map)
{
    // The battlefield's own preview refuses such a map, so it is laid out here from the battlefield's
    // building steps, each of which copes with odd sizes and short layers.
    display->mapData = map;
    // Missing slots are filled with (0, 0) in the display's copy only. The loop below reads the
    // map itself, so a slot it lacks puts nothing on the board.
    display->mapData.others.resize(MapData::kSlotCount, {0, 0});
    display->AdjustBoard(map.boardSize);
    display->AddToSky(map.sky);
    display->AddToGround(map.ground);
    display->AddToUnderGround(map.underGround);
    for (int slot = 0; slot < static_cast<int>(map.others.size()) && slot < MapData::kSlotCount; ++slot) {
        const auto at = map.others[static_cast<std::size_t>(slot)];
        if (slot == MapData::kStarBaseSlot) {
            display->AddStarBase(at, false);
            continue;
        }
        game::TankView* tank = slot == MapData::kMainTankSlot     ? display->AddPlayerTank(0, at)
                               : slot == MapData::kSecondTankSlot ? display->AddHelperTank(0, at)
                                                                  : display->AddEnemyTank(4, at);
        if (tank) {
            if (slot >= MapData::kFirstEnemySlot) {
                tank->transform().SetLocalRotation(180);
            }
            // Tanks added here are remembered by handle so that ClearPreview can destroy them; a
            // null tank is skipped.
            extras.emplace_back(&tank->sceneObject());
        }
    }
}

void MapExchange::ClearPreview()
{
    if (display) {
        display->ClearMap();
    }
    for (const engine::ObjectHandle& extra : extras) {
        // A handle whose object is already gone gives null, so nothing is destroyed twice.
        if (engine::SceneObject* object = extra.Get()) {
            engine::Destroy(object);
        }
    }
    extras.clear();
}

void MapExchange::FitCamera()
{
    if (cam && display && display->boardHeight > 0) {
        // orthographicSize is half the visible height, so a board 26 units high needs 13.
        cam->orthographicSize = display->boardHeight * 0.5f;
    }
    PlaceColumns();
}

// Keeps the text columns at a fixed pixel size and margin whatever the zoom, so it must run again
// after the camera changes. With 0.05 units per pixel, orthographicSize 13 and aspect 1.5, the
// text size is 0.65, the top 12.4 and the status column starts at -18.9.
void MapExchange::PlaceColumns()
{
    if (!cam) {
        return;
    }
    constexpr float kTextPixels = 13;
    constexpr float kMarginPixels = 12;
    const float unit = cam->unitsPerPixel();
    const float halfWidth = cam->orthographicSize * cam->aspect();
    const float top = cam->orthographicSize - kMarginPixels * unit;
    if (status) {
        status->size = kTextPixels * unit;
        status->transform().SetLocalPosition({-halfWidth + kMarginPixels * unit, top, 0});
    }
    if (keys) {
        keys->size = kTextPixels * unit;
        keys->transform().SetLocalPosition({halfWidth - kMarginPixels * unit, top, 0});
    }
}

void MapExchange::SetStatus(const std::string& text)
{
    // statusLine keeps the text unwrapped, and is set even without a status label.
    statusLine = text;
    if (!status) {
        return;
    }
    // The column beside the board holds about thirty-four characters; longer lines break at a blank or a slash.
    constexpr std::size_t kColumn = 34;
    std::string wrapped;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wrapped.push_back(text[i]);
        if (text[i] == '\n') {
            lineStart = wrapped.size();
            continue;
        }
        if (wrapped.size() - lineStart < kColumn) {
            continue;
        }
        // Breaks after the last blank or slash of the current line. With the line starting at 0
        // and a blank at 30, the newline goes in at 31 and the next line starts at 32, already
        // holding the three characters that followed the blank. A cut at or before lineStart is no
        // use, so an unbroken run is split at 34 characters.
        const std::size_t cut = wrapped.find_last_of(" /", wrapped.size() - 1);
        if (cut != std::string::npos && cut > lineStart) {
            wrapped.insert(cut + 1, "\n");
            lineStart = cut + 2;
        } else {
            wrapped.push_back('\n');
            lineStart = wrapped.size();
        }
    }
    status->text = wrapped;
    PlaceColumns();
}

} // namespace mapexchange
