/*
 * Photographs the board in steps spread over several frames. BoardRectOnScreen projects the board
 * to a screen rectangle, and TakeImageScquence reads that area, keeps it in image and writes it as
 * a JPG. A failed read or write is only logged, so the end of the sequence does not mean success.
 */
#include "game/battle_scene/CaptureBattle.h"

#include <cmath>
#include <string_view>

#include "engine/core/SequenceAwaiters.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/battlefield/MapDisplay.h"
#include "game/core/GameLog.h"

namespace game {

engine::Rect CaptureBattle::BoardRectOnScreen() const
{
    if (!cam || !map) {
        return {0, 0, 0, 0};
    }
    // Half the height serves both axes, as the board is treated as a square. Corners at x 100.5
    // and 740.25 give a width of 639.75, truncated to 639.
    const engine::Vector3 centre = map->transform().position();
    const float half = map->boardHeight * 0.5f;
    const engine::Vector3 low = cam->WorldToScreenPoint({centre.x - half, centre.y - half, centre.z});
    const engine::Vector3 high = cam->WorldToScreenPoint({centre.x + half, centre.y + half, centre.z});
    return {low.x, low.y, std::trunc(high.x - low.x), std::trunc(high.y - low.y)};
}

engine::Sequence CaptureBattle::TakeImageScquence()
{
    // The frame must be completely drawn before it is read.
    co_await engine::WaitForEndOfFrame{};
    const engine::Rect board = BoardRectOnScreen();
    const int width = static_cast<int>(board.width);
    const int height = static_cast<int>(board.height);
    if (width <= 0 || height <= 0) {
        GameLog::Print("the battle capture found no board on screen");
        co_return;
    }
    // A separate texture is filled first, so a failed read leaves the previous image in place.
    auto picture = std::make_unique<engine::Texture2D>(width, height);
    if (!picture->ReadPixels(board, 0, 0)) {
        GameLog::Print("the battle capture could not read the screen");
        co_return;
    }
    picture->Apply();
    // Frees the previous texture; raw pointers to it are invalid from here on.
    image = std::move(picture);
    co_await engine::WaitForEndOfFrame{};

    // Written to a temporary name and renamed over the old picture: a failed write keeps the last one.
    const std::vector<uint8_t> bytes = image->EncodeToJPG(kQuality);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!bytes.empty() && engine::DataFiles::WriteAll(kFileName, data)) {
        filename = engine::DataFiles::PathOf(kFileName);
    } else {
        GameLog::Print(std::string("the battle capture could not write ") + kFileName);
    }
    co_await engine::WaitForEndOfFrame{};
}

} // namespace game
