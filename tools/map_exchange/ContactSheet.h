#pragma once
// One picture of every thumbnail of the campaign with its map's name, a row per land, for review.
#include <string>

namespace mapexchange {

class ContactSheet {
public:
    static constexpr int kColumns = 10; ///< the areas of a land
    static constexpr int kThumb = 200;  ///< pixels of one thumbnail on the sheet
    static constexpr int kCell = kThumb + 16;
    static constexpr int kCaption = 36;
    static constexpr int kHeader = 48;

    /// Draws the thumbnails of maps 0 to `count` - 1 found in `thumbnailFolder` headless and writes
    /// the sheet to `path`, each with its map's name and the title line of its older file in
    /// `legacyFolder` (land and pattern). Missing thumbnails show as an empty frame with their name. False,
    /// with a log line, when the sheet cannot be written.
    static bool Write(const std::string& thumbnailFolder, const std::string& legacyFolder, int count,
                      const std::string& path);
    /// "land 2 River Crossing, area 3, pattern maze, seed 5" of an older file's title line gives
    /// "River Crossing, maze"; "" when the file has no such line.
    static std::string Caption(const std::string& legacyText);
};

} // namespace mapexchange
