/*
 * Keeps boards as JSON files, one per slot. Save replaces a slot's file atomically; Load puts the
 * text through the parser, FindFault and the board size, and the first failure ends the chain. A
 * file that fails is moved aside, so that IsUsed, which looks only for a file and not at its
 * content, can report the slot as empty again.
 */
#include "game/editor/SaveSlots.h"

#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/battlefield/CampaignRules.h"
#include "game/core/JsonRecord.h"

namespace game {

std::string SaveSlots::RelativePath(int slot) { return "custom/Slot-" + std::to_string(slot) + ".json"; }

std::string SaveSlots::Path(int slot) { return engine::Application::persistentDataPath() + "/" + RelativePath(slot); }

bool SaveSlots::Save(int slot, const MapData& map)
{
    if (slot < 1 || slot > kCount) {
        return false;
    }
    if (!engine::FileSystem::WriteAtomically(Path(slot), ToJsonText(map))) {
        engine::Log::Warning(RelativePath(slot) + " could not be written");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a page the data folder lives in memory until the browser's storage (IndexedDB) gets a copy.
    EM_ASM({ if (Module.syncStorage) Module.syncStorage(); });
#endif
    return true;
}

// The range is tested first, so 0 or 11 never reaches the disk.
bool SaveSlots::IsUsed(int slot) { return slot >= 1 && slot <= kCount && engine::FileSystem::IsRegularFile(Path(slot)); }

std::optional<MapData> SaveSlots::Load(int slot)
{
    if (!IsUsed(slot)) {
        return std::nullopt;
    }
    const std::string path = Path(slot);
    std::optional<std::string> text = engine::FileSystem::ReadWhole(path);
    MapData map;
    std::string why;
    // The order matters: FindFault needs a parsed map, and the size is compared only on a
    // faultless one. Only the last branch returns a board; the others leave their reason in `why`
    // and go on to the move below.
    if (!text) {
        why = "it cannot be read";
    } else if (!FromJsonText(*text, map, why)) {
        // `why` says what the parser met
    } else if (std::string fault = map.FindFault(); !fault.empty()) {
        why = fault;
    } else if (map.boardSize != CampaignRules::kBoardSize) {
        why = "the board is " + std::to_string(map.boardSize) + " cells, not " + std::to_string(CampaignRules::kBoardSize);
    } else {
        return map;
    }
    std::error_code error;
    // An empty `aside` means the move failed, and `error` then holds the reason for the log.
    const std::string aside = engine::FileSystem::MoveAside(path, "damaged", error);
    engine::Log::Warning(RelativePath(slot) + " is damaged (" + why + "); " +
                         (aside.empty() ? "it could not be moved aside: " + error.message() : "moved aside to " + aside));
    return std::nullopt;
}

} // namespace game
