/*
 * Sizes and centres a window's inner area in what remains of the usable rectangle once the frame's
 * edges are taken off.
 */
#include "engine/backend/WindowBounds.h"

#include <algorithm>

namespace engine {

WindowRect WindowBounds::Fit(const WindowRect& usable, const WindowFrame& frame, int width, int height)
{
    const int roomWidth = usable.width - frame.left - frame.right;
    const int roomHeight = usable.height - frame.top - frame.bottom;
    // Past this check every divisor below is positive; otherwise the wished size is returned
    // unshrunk at the usable area's corner.
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) {
        return {usable.x, usable.y, width, height};
    }
    WindowRect fitted{0, 0, width, height};
    if (width > roomWidth || height > roomHeight) {
        // Whole pixels, rounded down, so the frame never pokes out by one; the narrower side decides.
        if (static_cast<long long>(width) * roomHeight >= static_cast<long long>(height) * roomWidth) {
            fitted.width = roomWidth;
            fitted.height = std::max(1, static_cast<int>(static_cast<long long>(height) * roomWidth / width));
        } else {
            // Example: 1600x1200 in a room of 1920x1050 gives 1600*1050 < 1200*1920, so the height
            // becomes 1050 and the width 1600*1050/1200 = 1400.
            fitted.height = roomHeight;
            fitted.width = std::max(1, static_cast<int>(static_cast<long long>(width) * roomHeight / height));
        }
    }
    fitted.x = usable.x + frame.left + (roomWidth - fitted.width) / 2;
    fitted.y = usable.y + frame.top + (roomHeight - fitted.height) / 2;
    return fitted;
}

} // namespace engine
