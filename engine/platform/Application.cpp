#include "engine/platform/Application.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <vector>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/platform/PreferenceStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

namespace {

// What the command line and the tests said; the resolved folders are cached until one of them changes.
struct PlatformPaths {
    std::string folderName = "game";
    std::string environmentPrefix = "GAME";
    std::optional<std::string> dataOption;
    std::optional<std::string> assetsOption;
    std::optional<std::string> fontOption;
    std::string data;
    std::string assets;
};

PlatformPaths& Paths()
{
    static PlatformPaths paths;
    return paths;
}

std::optional<std::string> Environment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string HomeFolder()
{
    if (auto home = Environment("HOME")) {
        return *home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/tmp";
}

std::string ResolveDataFolder()
{
    const auto& paths = Paths();
    if (paths.dataOption) {
        return *paths.dataOption;
    }
    if (auto folder = Environment(Application::EnvironmentName("DATA"))) {
        return *folder;
    }
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return *xdg + "/" + paths.folderName;
    }
    return HomeFolder() + "/.local/share/" + paths.folderName;
}

std::string ExecutableFolder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string ResolveAssetFolder()
{
    const auto& paths = Paths();
    if (paths.assetsOption) {
        return *paths.assetsOption;
    }
    if (auto folder = Environment(Application::EnvironmentName("ASSETS"))) {
        return *folder;
    }
    std::error_code error;
    if (std::string exe = ExecutableFolder(); !exe.empty()) {
        std::string beside = exe + "/assets";
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return ENGINE_PROJECT_ASSETS;
}

/// "--name value" or "--name=value"; advances `i` past a separate value.
std::optional<std::string> OptionValue(std::string_view name, int argc, char** argv, int& i)
{
    std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 < argc) {
            return std::string(argv[++i]);
        }
        Log::Warning(std::string(name) + " needs a value");
        return std::nullopt;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        return std::string(arg.substr(name.size() + 1));
    }
    return std::nullopt;
}

} // namespace

// Configuration -------------------------------------------------------------------------------------

void Application::Describe(std::string folderName, std::string environmentPrefix)
{
    auto& paths = Paths();
    paths.folderName = std::move(folderName);
    paths.environmentPrefix = std::move(environmentPrefix);
    paths.data.clear();
    paths.assets.clear();
}

const std::string& Application::folderName() { return Paths().folderName; }

const std::string& Application::environmentPrefix() { return Paths().environmentPrefix; }

std::string Application::EnvironmentName(std::string_view kind)
{
    return Paths().environmentPrefix + "_" + std::string(kind);
}

void Application::Configure(int argc, char** argv)
{
    // Stopped from outside (Ctrl+C, a session ending), the game still saves what the player has.
    StopSignal::Install([] { PlayerPrefs::Reset(); });
    auto& paths = Paths();
    for (int i = 1; i < argc; ++i) {
        if (auto value = OptionValue("--data", argc, argv, i)) {
            paths.dataOption = *value;
            paths.data.clear();
        } else if (auto value = OptionValue("--assets", argc, argv, i)) {
            paths.assetsOption = *value;
            paths.assets.clear();
        } else if (auto value = OptionValue("--font", argc, argv, i)) {
            paths.fontOption = *value;
        }
    }
}

// An empty path is no folder: it drops the override, and the usual lookup applies again.
void Application::SetPersistentDataPath(std::string path)
{
    Paths().dataOption = path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
    Paths().data.clear();
}

void Application::SetAssetPath(std::string path)
{
    Paths().assetsOption = path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
    Paths().assets.clear();
}

void Application::SetFontOverride(std::string path)
{
    Paths().fontOption = path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
}

// Folders -------------------------------------------------------------------------------------------

const std::string& Application::persistentDataPath()
{
    auto& paths = Paths();
    if (paths.data.empty()) {
        paths.data = ResolveDataFolder();
        std::error_code error;
        std::filesystem::create_directories(paths.data, error);
        if (error) {
            Log::Error("cannot create the data folder " + paths.data + ": " + error.message());
        }
    }
    return paths.data;
}

const std::string& Application::assetPath()
{
    auto& paths = Paths();
    if (paths.assets.empty()) {
        paths.assets = ResolveAssetFolder();
        std::error_code error;
        if (!std::filesystem::is_directory(paths.assets, error)) {
            Log::Warning("the assets folder " + paths.assets + " does not exist");
        }
    }
    return paths.assets;
}

std::optional<std::string> Application::fontOverride()
{
    if (Paths().fontOption) {
        return Paths().fontOption;
    }
    return Environment(Application::EnvironmentName("FONT"));
}

// Desktop -------------------------------------------------------------------------------------------

namespace {

/// "http://", "https://" or "mailto:" in any case, and something after it.
bool IsWebOrMailAddress(std::string_view url)
{
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://"), std::string_view("mailto:")}) {
        if (url.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
            })) {
            return true;
        }
    }
    return false;
}

} // namespace

bool Application::OpenURL(std::string_view url)
{
    // Only web and mail addresses, whatever the configuration holds: the desktop's opener would run a
    // program or show a local file, and a page would run a "javascript:" address in the game's own page.
    if (!IsWebOrMailAddress(url) || url.find('\0') != std::string_view::npos) {
        Log::Warning("OpenURL refused the address \"" + std::string(url) + "\": only http, https and mailto are opened");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A new tab, so the game stays where it is.
    const std::string address(url);
    const bool opened = EM_ASM_INT({
        if (typeof window === 'undefined') {
            return 0; // no page to open it from (the unit tests run under node)
        }
        const tab = window.open(UTF8ToString($0), '_blank', 'noopener');
        return tab === null ? 2 : 1;
    }, address.c_str()) != 0;
    if (!opened) {
        Log::Warning("OpenURL has no page to open \"" + address + "\" from");
    }
    return opened;
#else
    // Everything the spawn needs is made before the fork: the middle child only spawns and exits.
    std::string address(url);
    char opener[] = "xdg-open";
    char* arguments[] = {opener, address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // A double fork: the opener is adopted by init, which reaps it, so we never wait on a browser and
    // never leave a zombie, without touching the process's SIGCHLD handling.
    pid_t middle = ::fork();
    if (middle == 0) {
        pid_t opened = 0;
        int rc = posix_spawnp(&opened, opener, &actions, nullptr, arguments, environ);
        ::_exit(rc == 0 ? 0 : 127);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (middle < 0) {
        Log::Error(std::string("OpenURL cannot fork: ") + std::strerror(errno));
        return false;
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) {
            Log::Error(std::string("OpenURL lost its child: ") + std::strerror(errno));
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warning("OpenURL could not start xdg-open");
        return false;
    }
    return true;
#endif
}

bool Application::SharePicture(const std::string& path, std::string_view sharedNote, std::string_view savedNote)
{
#ifdef __EMSCRIPTEN__
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::vector<unsigned char> bytes(error ? 0 : static_cast<std::size_t>(size));
    FILE* file = bytes.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    const bool read = file && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) {
        std::fclose(file);
    }
    if (!read) {
        Log::Warning("SharePicture: no picture to share at " + path);
        return false;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string shared(sharedNote);
    const std::string saved(savedNote);
    return EM_ASM_INT({
        if (typeof window === 'undefined' || !Module.sharePicture) {
            return 0; // no page (the unit tests run under node)
        }
        Module.sharePicture(HEAPU8.slice($0, $0 + $1), UTF8ToString($2),
                            { shared: UTF8ToString($3), saved: UTF8ToString($4) });
        return 1;
    }, bytes.data(), static_cast<int>(bytes.size()), name.c_str(), shared.c_str(), saved.c_str()) != 0;
#else
    (void)path;
    (void)sharedNote;
    (void)savedNote;
    return false;
#endif
}

} // namespace engine
