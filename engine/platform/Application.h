#pragma once
// Where the game's files are, and what it may ask of the desktop.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    /// Who the engine runs for, told by the game at start before any folder is asked for: its data
    /// folder's name under the user's data home, and the prefix of its environment variables
    /// (<prefix>_DATA, <prefix>_ASSETS, <prefix>_FONT). Until then "game" and "GAME".
    static void Describe(std::string folderName, std::string environmentPrefix);
    static const std::string& folderName();
    static const std::string& environmentPrefix();
    /// The environment variable of that kind: EnvironmentName("DATA") is "<prefix>_DATA".
    static std::string EnvironmentName(std::string_view kind);

    /// Reads the command-line options the platform knows: --data DIR, --assets DIR, --font FILE.
    /// Environment: <prefix>_DATA, <prefix>_ASSETS, <prefix>_FONT (an option wins over it).
    static void Configure(int argc, char** argv);
    /// Sets the folders and the font directly (tests); an empty path drops the override again.
    static void SetPersistentDataPath(std::string path);
    static void SetAssetPath(std::string path);
    static void SetFontOverride(std::string path);

    /// The game's data folder: option, environment, else $XDG_DATA_HOME/<folder name>
    /// (~/.local/share/<folder name>).
    /// Created on first use.
    static const std::string& persistentDataPath();
    /// The read-only assets folder: option, environment, "assets" next to the executable, or the source tree's.
    static const std::string& assetPath();
    /// A font file the player asked for, if any.
    static std::optional<std::string> fontOverride();

    /// Opens a web or mail address (http://, https://, mailto:) with the desktop's opener (xdg-open), as one
    /// argument of an argument vector, never through a shell; any other address (a program, a local file,
    /// "javascript:", an option to the opener) is refused with one log line. Returns whether the opener
    /// was started.
    static bool OpenURL(std::string_view url);
    /// Hands the JPEG picture at `path` to the platform's own sharing: in a browser, its share sheet where
    /// it takes files, else a download, with a short note to the player (`sharedNote` or `savedNote`).
    /// False where the platform has none (the desktop), so the caller can do otherwise.
    static bool SharePicture(const std::string& path, std::string_view sharedNote, std::string_view savedNote);
    /// Asks the engine to quit at the end of the frame (OnApplicationQuit runs first).
    static void Quit();
};

/// Whole-file reads and writes in the data folder (paths relative to it; ".." is refused).
class DataFiles {
public:
    static std::string PathOf(std::string_view file);
    static bool Exists(std::string_view file);
    static std::optional<std::string> ReadAll(std::string_view file);
    /// Writes to a temporary file and renames it over the old one, so a crash never leaves half a file.
    static bool WriteAll(std::string_view file, std::string_view bytes);
    static bool Delete(std::string_view file);
};

/// Read-only text resources by name from the assets folder ("MapData/CoreMap-00000-0" reads
/// "MapData/CoreMap-00000-0.json" or the name as given).
class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view name);
    /// The file a name reads: "<name>.json", "<name>.txt", else the name as given; empty for a refused name.
    static std::string PathOf(std::string_view name);
    /// The same with other extensions, tried in order ("<name><extension>" must be a regular file), then
    /// the name as given. Empty (with a log line) for an absolute name, one with "..", or an empty one.
    static std::string PathOf(std::string_view name, std::initializer_list<std::string_view> extensions);
};

} // namespace engine
