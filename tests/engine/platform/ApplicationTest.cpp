// Where the game keeps its files and finds its content, the guards on names that come from outside,
// and opening a web address without a shell.
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformTestSupport.h"

using engine::Application;
using engine::DataFiles;
using engine::Resources;
using platform_test::LogCapture;
using platform_test::ScopedEnvironment;
using platform_test::TempFolder;

namespace {

// Calls Configure the way main would, with a program name in front and a null pointer behind. The
// vector is taken by value, so the strings that the pointers refer to live until Configure has
// returned.
void ConfigureWith(std::vector<std::string> arguments)
{
    // This has to come before the pointers are collected: an insert moves the strings, which can
    // leave a pointer taken earlier dangling.
    arguments.insert(arguments.begin(), "tankbattle");
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    // The closing null is not counted in the first argument. Two options give a count of 3 and an
    // array of 4 entries.
    argv.push_back(nullptr);
    Application::Configure(static_cast<int>(arguments.size()), argv.data());
}

/// Leaves no folder or font override behind for the next test (the browser build runs them all in one
/// process).
struct ApplicationTest : testing::Test {
    // Runs after a failed test as well. It does not undo Describe, so a test that changes the
    // folder name or the variable prefix has to put them back itself.
    void TearDown() override
    {
        Application::SetPersistentDataPath("");
        Application::SetAssetPath("");
        Application::SetFontOverride("");
    }
};

} // namespace

TEST_F(ApplicationTest, TheDataFolderFollowsOptionThenEnvironmentThenXdgThenHome)
{
    TempFolder root;
    const std::string home = root / "home";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        // No value means the variable is not set at all; an empty string means it is set to empty
        // text. The rows need both, because both must fall through to the next source.
        std::optional<std::string> data, xdg;
        std::string expected;
    };
    // Most rows also fill in sources of lower rank, which must lose: the first sets the option and
    // both variables and expects the option's folder. HOME is set for every row, so a source
    // skipped by mistake shows up as the path below home.
    const std::vector<Case> cases = {
        {"option wins", {"--data", root / "opt"}, root / "env", root / "xdg", root / "opt"},
        {"option with =", {"--data=" + (root / "eq")}, root / "env", std::nullopt, root / "eq"},
        {"environment", {}, root / "env", root / "xdg", root / "env"},
        {"empty environment is unset", {}, std::string(), root / "xdg", root / "xdg/tankbattle"},
        {"xdg", {}, std::nullopt, root / "xdg", root / "xdg/tankbattle"},
        {"relative xdg is ignored", {}, std::nullopt, std::string("relative/xdg"), home + "/.local/share/tankbattle"},
        {"home", {}, std::nullopt, std::nullopt, home + "/.local/share/tankbattle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment environment;
        environment.Set("TANKBATTLE_DATA", c.data);
        environment.Set("XDG_DATA_HOME", c.xdg);
        environment.Set("HOME", home);
        // Drops the folder chosen by the row before, which would otherwise win over this row's
        // variables. It must stay ahead of ConfigureWith, or it would wipe out the option under
        // test.
        Application::SetPersistentDataPath("");
        ConfigureWith(c.options);
        // Asking for the path is what creates the folder, so this line has to precede the check
        // that the folder exists.
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created on first use";
    }
}

TEST_F(ApplicationTest, TheAssetFolderFollowsOptionThenEnvironmentThenTheExecutable)
{
    TempFolder root;
    ScopedEnvironment environment;
    environment.Set("TANKBATTLE_ASSETS", root / "env");
    ConfigureWith({"--assets", root / "opt"});
    EXPECT_EQ(Application::assetPath(), root / "opt");

    // With the option's folder cleared, the variable set above becomes visible, although it was
    // there all along.
    Application::SetAssetPath("");
    EXPECT_EQ(Application::assetPath(), root / "env");

    environment.Set("TANKBATTLE_ASSETS", std::nullopt);
    Application::SetAssetPath("");
    // The link names the running test program, so the expected folder is found wherever the build
    // put it. If no assets folder lies there, the fallback's place depends on the build, and the
    // test asks only that it is another folder called assets.
    auto beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    if (std::filesystem::is_directory(beside)) {
        EXPECT_EQ(Application::assetPath(), beside.string());
    } else {
        EXPECT_NE(Application::assetPath(), beside.string());
        EXPECT_EQ(std::filesystem::path(Application::assetPath()).filename(), "assets");
    }
}

TEST_F(ApplicationTest, AFontOptionWinsOverTheEnvironment)
{
    ScopedEnvironment environment;
    // Read without a Configure call first, so the variable alone is enough. The test creates
    // neither font: the override is handed back as given.
    environment.Set("TANKBATTLE_FONT", std::string("/env/font.ttf"));
    EXPECT_EQ(Application::fontOverride(), "/env/font.ttf");
    ConfigureWith({"--data", "/tmp", "--font", "/opt/font.ttc"});
    EXPECT_EQ(Application::fontOverride(), "/opt/font.ttc");
}

TEST_F(ApplicationTest, TheFolderNameAndVariablesAreTheOnesTheGameDescribes)
{
    // Kept for the Describe call at the end, since later tests rely on the usual name and
    // variables. Use EXPECT rather than ASSERT in between: an early return would leave the other
    // game's names in force.
    const std::string folder = Application::folderName();
    const std::string prefix = Application::environmentPrefix();
    TempFolder root;
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", root / "xdg");
    environment.Set(prefix + "_DATA", root / "before");
    // Unset, so that a value from the surrounding environment cannot decide the first check. That
    // check then proves two things at once: the new folder name is used below the xdg folder, and
    // the old prefix's variable is passed over.
    environment.Set("OTHERGAME_DATA", std::nullopt);
    Application::Describe("othergame", "OTHERGAME");
    EXPECT_EQ(Application::persistentDataPath(), root / "xdg/othergame") << "the old variable is not read";
    environment.Set("OTHERGAME_DATA", root / "other");
    environment.Set("OTHERGAME_ASSETS", root / "assets");
    environment.Set("OTHERGAME_FONT", std::string("/other/font.ttf"));
    Application::SetPersistentDataPath("");
    Application::SetAssetPath("");
    EXPECT_EQ(Application::persistentDataPath(), root / "other");
    EXPECT_EQ(Application::assetPath(), root / "assets");
    EXPECT_EQ(Application::fontOverride(), "/other/font.ttf");
    Application::Describe(folder, prefix);
}

TEST_F(ApplicationTest, DataFilesRoundTripInsideTheDataFolder)
{
    TempFolder root;
    Application::SetPersistentDataPath(root / "data");
    // The length is given because the text holds a zero byte: 4 + 1 + 5 + 1 = 11. Without it the
    // string would end after the first 4 characters.
    const std::string bytes("jpeg\0bytes\xff", 11);
    ASSERT_TRUE(DataFiles::WriteAll("captures/Battle Map.jpg", bytes));
    EXPECT_TRUE(DataFiles::Exists("captures/Battle Map.jpg"));
    EXPECT_EQ(DataFiles::ReadAll("captures/Battle Map.jpg"), bytes);
    EXPECT_EQ(DataFiles::PathOf("captures/Battle Map.jpg"), root / "data/captures/Battle Map.jpg");

    // Seven bytes over eleven: if the old content were overwritten in place without being cut, its
    // last four bytes would still be there.
    ASSERT_TRUE(DataFiles::WriteAll("captures/Battle Map.jpg", "shorter"));
    EXPECT_EQ(DataFiles::ReadAll("captures/Battle Map.jpg"), "shorter");
    // The write went through a temporary file that is gone now.
    auto entries = std::distance(std::filesystem::directory_iterator(root / "data/captures"),
                                 std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);

    EXPECT_TRUE(DataFiles::Delete("captures/Battle Map.jpg"));
    EXPECT_FALSE(DataFiles::Exists("captures/Battle Map.jpg"));
    EXPECT_FALSE(DataFiles::Delete("captures/Battle Map.jpg"));
    EXPECT_EQ(DataFiles::ReadAll("captures/Battle Map.jpg"), std::nullopt);
    // Names that only look like "..": harmless.
    EXPECT_TRUE(DataFiles::WriteAll("..hidden", "a"));
    // Written with a "." step and read back below without it, so both spellings must lead to the
    // same file.
    EXPECT_TRUE(DataFiles::WriteAll("a..b/./c", "b"));
    EXPECT_EQ(DataFiles::ReadAll("a..b/c"), "b");
}

TEST_F(ApplicationTest, ADataFileThatIsAFifoOrAFolderIsRefusedWithoutBlocking)
{
    TempFolder root;
    Application::SetPersistentDataPath(root / "data");
    // Writing a file first brings the data folder into being, which the FIFO and the subfolder
    // need as their parent.
    ASSERT_TRUE(DataFiles::WriteAll("kept.txt", "x"));
    ::mkfifo((root / "data/pipe").c_str(), 0644);
    std::filesystem::create_directory(root / "data/folder");
    // In a child with an alarm: a read that blocks on the FIFO fails the test instead of hanging it.
    const pid_t child = ::fork();
    // The child reports through its exit code, because a failed expectation in it would not reach
    // the parent's test run. It leaves by _exit so that no destructor runs there, and the
    // temporary folder stays for the parent.
    if (child == 0) {
        ::alarm(10);
        LogCapture log;
        const bool refused = !DataFiles::ReadAll("pipe") && !DataFiles::ReadAll("folder") && log.Contains("FIFO");
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An alarm ends the child by a signal, so it has not exited normally and this fails. The exit
    // code below has a meaning only once this holds.
    ASSERT_TRUE(WIFEXITED(status)) << "the read blocked";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "read, or refused without naming it a FIFO";
}

TEST_F(ApplicationTest, DataFileNamesThatLeaveTheFolderAreRefused)
{
    TempFolder root;
    // The data folder lies one level deeper than the secret, so "../secret" names a file that
    // really exists. A refusal therefore comes from the name, not from a missing file.
    Application::SetPersistentDataPath(root / "data/inner");
    std::filesystem::create_directories(root / "data/inner");
    platform_test::WriteFile(root / "data/secret", "keep out");
    // "a/.." stays inside but names the data folder itself. The last name has a zero byte in the
    // middle, where a C call would stop and see just "x".
    for (const std::string& name : std::vector<std::string>{"", "/etc/passwd", "../secret", "..", "a/../../secret", "a/..",
                                                           std::string("x\0y", 3)}) {
        SCOPED_TRACE("name \"" + name + "\"");
        LogCapture log;
        EXPECT_EQ(DataFiles::PathOf(name), "");
        EXPECT_EQ(DataFiles::ReadAll(name), std::nullopt);
        EXPECT_FALSE(DataFiles::Exists(name));
        EXPECT_FALSE(DataFiles::WriteAll(name, "overwritten"));
        EXPECT_FALSE(DataFiles::Delete(name));
        EXPECT_TRUE(log.Contains("refused"));
    }
    EXPECT_EQ(platform_test::ReadFile(root / "data/secret"), "keep out");
}

TEST_F(ApplicationTest, ResourcesPreferJsonThenTxtThenTheNameAsGiven)
{
    TempFolder root;
    std::filesystem::create_directories(root / "assets/MapData");
    // Ends in .json so that "../secret" would find it once the extension is added, if the name
    // were let through.
    platform_test::WriteFile(root / "secret.json", "outside");
    // Each file contains its own name, so the loaded text tells which candidate won: A has all
    // three forms, B lacks the .json and C has just the bare name.
    for (const char* file : {"MapData/A.json", "MapData/A.txt", "MapData/A", "MapData/B.txt", "MapData/B", "MapData/C",
                             "MapData/D.json"}) {
        platform_test::WriteFile(root / "assets" + "/" + file, file);
    }
    std::filesystem::create_directory(root / "assets/MapData/E.json"); // a folder is no resource
    platform_test::WriteFile(root / "assets/MapData/E", "E");
    Application::SetAssetPath(root / "assets");

    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"MapData/A", "MapData/A.json"}, {"MapData/B", "MapData/B.txt"}, {"MapData/C", "MapData/C"},
        {"MapData/D.json", "MapData/D.json"}, {"MapData/E", "E"}, {"MapData/missing", std::nullopt},
        {"../secret", std::nullopt}, {root / "secret", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::LoadText(name), expected);
    }
    // Other extensions, in the order given; the list replaces the text ones, and a refused name stays refused.
    std::filesystem::create_directories(root / "assets/Art");
    for (const char* file : {"Art/P.png", "Art/P.jpg", "Art/J.jpg", "Art/N"}) {
        platform_test::WriteFile(root / "assets" + "/" + file, file);
    }
    // MapData/A has .json and .txt files too, yet the bare file is expected, because neither
    // extension is in the list passed here. Art/P has both pictures, and .png wins by coming
    // first.
    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"Art/P", root / "assets/Art/P.png"}, {"Art/J", root / "assets/Art/J.jpg"},
        {"Art/N", root / "assets/Art/N"},     {"MapData/A", root / "assets/MapData/A"},
        {"Art/../../secret", ""},             {root / "Art/P", ""},
    };
    for (const auto& [name, expected] : pictures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::PathOf(name, {".png", ".jpg"}), expected);
    }
    platform_test::WriteFile(root / "assets/blob.bin", std::string("\x00\x01\xfe", 3));
    EXPECT_EQ(Resources::LoadBytes("blob.bin"), (std::vector<unsigned char>{0x00, 0x01, 0xfe}));
}

namespace {

/// A PATH holding a stand-in `xdg-open` that writes how many arguments it got and each one, bracketed.
struct FakeOpener {
    // Declared first because record is built from it.
    TempFolder folder;
    ScopedEnvironment environment;
    std::string record = folder / "record.txt";

    FakeOpener()
    {
        const std::string script = folder / "xdg-open";
        // The script writes to a .part file and then renames it, so the record appears under its
        // final name complete. WaitForRecord reads as soon as that name exists and would otherwise
        // catch half of it.
        platform_test::WriteFile(script, "#!/bin/sh\n"
                                         "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; }"
                                         " > \"$FAKE_OPENER_RECORD.part\"\n"
                                         "mv \"$FAKE_OPENER_RECORD.part\" \"$FAKE_OPENER_RECORD\"\n");
        ::chmod(script.c_str(), 0755);
        // The folder comes first, so this script is found before an installed xdg-open. The system
        // folders stay because the script needs mv.
        environment.Set("PATH", folder.path() + ":/usr/bin:/bin");
        environment.Set("FAKE_OPENER_RECORD", record);
    }

    // OpenURL does not wait for the opener, so the record may appear after it returns. The wait is
    // up to 500 times 10 ms, about 5 seconds, and then gives no value, which makes the comparison
    // fail instead of hanging.
    std::optional<std::string> WaitForRecord() const
    {
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(record)) {
                return platform_test::ReadFile(record);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(ApplicationTest, OpenURLPassesTheAddressAsOneUntouchedArgument)
{
    FakeOpener opener;
    // A shell would split this at the spaces and act on the quotes, the semicolon, the
    // substitutions and the pipe. The expected record has a count of 1 and the text unchanged.
    const std::string url = "https://example.test/a b?q=\"x\"&r='y'; rm -rf ~ $(id) `id` | cat";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(opener.WaitForRecord(), "1\n[" + url + "]\n");
    // The opener was not our child to wait for: nothing is left to reap.
    errno = 0;
    // A child still running would give 0 and a finished one its process id; -1 with ECHILD means
    // there is none of either kind.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ApplicationTest, OpenURLOpensOnlyWebAndMailAddressesAndReportsAMissingOpener)
{
    FakeOpener opener;
    for (const std::string& url : std::vector<std::string>{
             "", "-", "--help", "-x https://example.test", std::string("https://a\0b", 11), "javascript:alert(1)",
             "file:///etc/passwd", "/usr/bin/xterm", "xterm", "https:", "https://", "httpx://example.test",
             " https://example.test", "ftp://example.test", "mailto:"}) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("refused"));
    }
    // Has to come before the accepted addresses, which do create the record.
    EXPECT_FALSE(std::filesystem::exists(opener.record));
    for (const char* url : {"HTTPS://Example.test/Page", "http://example.test", "mailto:team@example.test"}) {
        SCOPED_TRACE(url);
        // Without this, WaitForRecord would return at once with the record of the address before.
        std::filesystem::remove(opener.record);
        ASSERT_TRUE(Application::OpenURL(url));
        EXPECT_EQ(opener.WaitForRecord(), "1\n[" + std::string(url) + "]\n");
    }

    TempFolder empty;
    // Leaves a search path with no opener at all, neither the script nor an installed one, so the
    // failed start has to come back to the caller as false.
    opener.environment.Set("PATH", empty.path());
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.test"));
    EXPECT_TRUE(log.Contains("could not start xdg-open"));
}
