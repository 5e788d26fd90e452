#pragma once
// One picture of every thumbnail of the campaign with its map's name, a row per land, for review.
#include <string>

namespace mapexchange {

class ContactSheet {
public:
    static constexpr int kColumns = 10; ///< the areas of a land
    static constexpr int kThumb = 200;  ///< pixels of one thumbnail on the sheet
    static constexpr int kCell = kThumb + 16;
    static constexpr int kCaption = 22;
    static constexpr int kHeader = 48;

    /// Draws the thumbnails of maps 0 to `count` - 1 found in `thumbnailFolder` headless and writes
    /// the sheet to `path`. Missing thumbnails show as an empty frame with their name. False, with a log
    /// line, when the sheet cannot be written.
    static bool Write(const std::string& thumbnailFolder, int count, const std::string& path);
};

} // namespace mapexchange
