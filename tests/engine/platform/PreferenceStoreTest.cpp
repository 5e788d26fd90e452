// The preference store: values survive a reopen exactly as set, a flush is all or nothing even when the
// process is killed in the middle of it, and a bad file never stops the game from storing settings.
#include <climits>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PlatformTestSupport.h"
#include <functional>

using engine::PreferenceStore;
using platform_test::LogCapture;
using platform_test::TempFolder;

namespace {

// One expected entry. The type held by the variant decides both the setter used to store it and
// the getter that must return it, so an int and a text under the same key count as different
// contents.
struct Stored {
    std::string key;
    std::variant<int, std::string> value;
};

// Checks value and type together. The getter of the other type must fall back to its default, so
// an int 1250 has to read as 1250 through GetInt and as "default" through GetString. The fallbacks
// -7 and "default" work as markers only because no entry passed here stores them; keep it so when
// adding entries.
void ExpectHolds(const PreferenceStore& store, const Stored& entry)
{
    SCOPED_TRACE("key \"" + entry.key + "\"");
    // A failed ASSERT returns from this helper only, and the calling test goes on with its next
    // entry. The trace above tells which key failed.
    ASSERT_TRUE(store.HasKey(entry.key));
    if (const int* number = std::get_if<int>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, -7), *number);
        EXPECT_EQ(store.GetString(entry.key, "default"), "default");
    } else {
        EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
        EXPECT_EQ(store.GetInt(entry.key, -7), -7);
    }
}

} // namespace

TEST(PreferenceStoreTest, IntsAndTextsSurviveAReopenUnchanged)
{
    TempFolder folder;
    // The entries cover the two ends of the int range, text outside ASCII, and keys and values
    // holding quotes, line breaks, LIKE wildcards and whole SQL statements. They come back
    // unchanged only if keys and values never take part in the SQL text itself.
    const std::vector<Stored> entries = {
        {"coins", 1250},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"zero", 0},
        {"", 5},
        {"utf8", std::string("坦克大戰 簡體 ✓ é")},
        {"empty text", std::string()},
        {"quotes", std::string("it's \"quoted\" ''")},
        {"'; DROP TABLE prefs; --", std::string("x'); DELETE FROM prefs; --")},
        {"key with\nnewline and % _ wildcards", std::string("v\n2")},
    };
    {
        // The inner scope closes this store before the file is opened again, so the second round
        // of checks can only be answered from the file.
        PreferenceStore store(folder / "prefs.sqlite");
        for (const auto& entry : entries) {
            if (const int* number = std::get_if<int>(&entry.value)) {
                store.SetInt(entry.key, *number);
            } else {
                store.SetString(entry.key, std::get<std::string>(entry.value));
            }
        }
        for (const auto& entry : entries) {
            ExpectHolds(store, entry); // pending values read back before any flush
        }
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore reopened(folder / "prefs.sqlite");
    for (const auto& entry : entries) {
        ExpectHolds(reopened, entry);
    }
    // "prefs" is the name of the table, as the hand-made databases further down show, and no entry
    // uses it as a key.
    EXPECT_FALSE(reopened.HasKey("prefs"));
}

// Covers both directions of a type change. Each check goes through ExpectHolds, so it also fails
// if the value of the former type can still be read beside the new one.
TEST(PreferenceStoreTest, AKeyCanSwitchFromIntToTextAndBack)
{
    TempFolder folder;
    const std::string file = folder / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.SetInt("mode", 3);
        ASSERT_TRUE(store.Flush());
        store.SetString("mode", "three");
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore store(file);
        ExpectHolds(store, {"mode", std::string("three")});
        // This time the earlier text was loaded from the file, while the first switch replaced an
        // int set through the same store object.
        store.SetInt("mode", 4);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(file);
    ExpectHolds(store, {"mode", 4});
}

// Four stores open the same file one after another, and each block judges what the one before it
// left there. Changes count only once flushed: the deletion of "a" lasts, while the last block's
// delete-all and its "d" vanish with their store.
TEST(PreferenceStoreTest, DeletionsPersistAndUnflushedChangesDoNot)
{
    TempFolder folder;
    const std::string file = folder / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("a");
        // Deleting a key that was never set must do no harm: the flush below still has to succeed.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        // "b" has to be seen here first, since otherwise its absence after DeleteAll would prove
        // nothing.
        EXPECT_EQ(store.GetInt("b"), 2);
        // A delete-all followed by a set in the same flush keeps only what came after it.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetString("c", "after");
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetString("c"), "after");
        // No flush follows, so closing the store must drop both changes. "c" is still "after" in
        // the next store, which also shows that DeleteAll does not touch the file by itself.
        store.DeleteAll();
        store.SetInt("d", 9); // never flushed
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("c"), "after");
    EXPECT_FALSE(store.HasKey("d"));
}

// Keys saved again and again (the progress at every battle's end) keep their entries between flushes, and a
// key's room can be made before it is first set: every later change must still reach the file, and a key
// only reserved must never be stored.
TEST(PreferenceStoreTest, KeysSavedAgainOrReservedAheadReachTheFileAndAReservedKeyAloneIsNotStored)
{
    TempFolder folder;
    const std::string file = folder / "prefs.sqlite";
    {
        PreferenceStore store(file);
        // "coins" and "title" are set later and "never set" is not. All three must look absent
        // until then, and a flush with nothing but reservations must report success.
        store.Reserve("coins");
        store.Reserve("never set");
        store.Reserve("title");
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("never set"));
        EXPECT_TRUE(store.Flush()) << "nothing to write";
        // Rounds store 10, 20 and 30 under the same key, each with its own flush. The text stays
        // "short" for two rounds and grows in the third, so an entry used before must also take a
        // value longer than its earlier ones.
        for (int round = 1; round <= 3; ++round) {
            store.SetInt("coins", round * 10);
            store.SetString("title", round == 3 ? "a longer title than the ones before" : "short");
            ASSERT_TRUE(store.Flush());
        }
        // The key is flushed before it is deleted, so the second flush has to remove a row that is
        // really in the file, not just forget a pending value.
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
        store.SetInt("coins", 99); // after the last flush: lost with the process
    }
    PreferenceStore store(file);
    // 30 is the value of the third round's flush; the 99 set afterwards never reached the file.
    ExpectHolds(store, {"coins", 30});
    ExpectHolds(store, {"title", std::string("a longer title than the ones before")});
    EXPECT_FALSE(store.HasKey("never set"));
    EXPECT_FALSE(store.HasKey("gone"));
}

// A child process writes generation after generation of 40 keys and a marker; it is killed at varied
// moments. Whatever moment the kill hits, every key must hold the marker's generation.
TEST(PreferenceStoreTest, AKilledWriterLeavesTheLastCompleteFlush)
{
    TempFolder folder;
    const std::string file = folder / "prefs.sqlite";
    constexpr int kKeys = 40;
    // The delays are spread so that the kill may land while the store is being opened, between
    // flushes or inside one. A short one may hit before any flush of that round is complete, which
    // the checks below allow.
    const int delaysUs[] = {300, 1500, 4000, 9000, 17000, 30000, 2500, 45000};
    int lastGeneration = 0;
    for (int delayUs : delaysUs) {
        SCOPED_TRACE("kill after " + std::to_string(delayUs) + " us");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The connection is opened here, after the fork, never inherited.
            PreferenceStore store(file);
            // Each child goes on from the generation it finds in the file. If the last round left
            // 12, this one starts with 13, so the number never falls from round to round. The
            // upper bound only keeps the loop finite; the kill is meant to come long before.
            for (int generation = store.GetInt("generation") + 1; generation < 1000000; ++generation) {
                for (int key = 0; key < kKeys; ++key) {
                    store.SetInt("key-" + std::to_string(key), generation);
                }
                // The marker goes into the same flush as the 40 keys. That is what makes it
                // comparable with them: a flush stored in part would show as a key and a marker of
                // different generations.
                store.SetInt("generation", generation);
                if (!store.Flush()) {
                    ::_exit(3);
                }
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child has to be gone before the file is opened here, or its connection could still
        // hold locks or be writing.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ends through _exit, for example with 3 after a failed flush, was not
        // killed, and the round would then say nothing about interrupted writes.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        PreferenceStore store(file);
        int generation = store.GetInt("generation");
        // A smaller number than in the round before would mean that a flush already seen in the
        // file was lost again.
        EXPECT_GE(generation, lastGeneration);
        for (int key = 0; key < kKeys; ++key) {
            std::string name = "key-" + std::to_string(key);
            // With marker 12, all 40 keys must exist and read 12. With marker 0 no flush was ever
            // completed, so none of the keys may exist and each read gives the fallback -1.
            ASSERT_EQ(store.HasKey(name), generation > 0) << name;
            ASSERT_EQ(store.GetInt(name, -1), generation > 0 ? generation : -1) << name;
        }
        lastGeneration = generation;
    } // each round's connection closes before the next fork
    // Without this the test would pass even if every child died before its first flush, since an
    // empty store meets all the checks above.
    EXPECT_GT(lastGeneration, 0) << "the writer never completed a flush";
}

namespace {

// Returns the bytes of a real store, for the cases that cut or damage one. The 400 values of 64
// characters alone take 25,600 bytes, so cutting the file to 3 * 4096 = 12,288 bytes is certain to
// remove stored content.
std::string ValidStoreBytes(const TempFolder& folder)
{
    const std::string file = folder / "valid.sqlite";
    {
        PreferenceStore store(file);
        for (int i = 0; i < 400; ++i) {
            store.SetString("filler-" + std::to_string(i), std::string(64, 'x'));
        }
        store.Flush();
    } // closing checkpoints the log into the file
    return platform_test::ReadFile(file);
}

// Builds a database through SQLite directly, so a case can have a table the store would not
// create. The file has a name of its own in the case's folder, so the store under test does not
// meet it, and it is read only after the connection is closed.
std::string DatabaseWith(const TempFolder& folder, const char* sql)
{
    const std::string file = folder / "other.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return platform_test::ReadFile(file);
}

/// The bytes of a database made by `sql`, for a table of cases.
std::function<std::string(const TempFolder&)> Sql(const char* sql)
{
    // The lambda keeps the pointer, not a copy of the text, so `sql` must outlive the returned
    // function. The string literals in the case table do.
    return [sql](const TempFolder& folder) { return DatabaseWith(folder, sql); };
}

} // namespace

TEST(PreferenceStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreWorks)
{
    struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> bytes;
        // True means the file must be found again under the name ending in ".corrupt-1" and the
        // log must mention it. False means the store goes on with the file in place and no such
        // copy may appear.
        bool movedAside;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const TempFolder&) { return std::string(4096, '\x5a') + "not a database"; }, true},
        {"text file", [](const TempFolder&) { return std::string("coins=100\nlanguage=1\n"); }, true},
        {"truncated header", [](const TempFolder& f) { return ValidStoreBytes(f).substr(0, 60); }, true},
        {"truncated pages", [](const TempFolder& f) { return ValidStoreBytes(f).substr(0, 3 * 4096); }, true},
        {"damaged page",
         [](const TempFolder& f) {
             std::string bytes = ValidStoreBytes(f);
             // Overwrites bytes 4104 to 4295, 192 bytes in the second 4096-byte page. The first
             // page and its file header stay intact, so the damage cannot be noticed from the
             // header alone.
             for (size_t i = 4096 + 8; i < 4096 + 200; ++i) {
                 bytes[i] = '\xff';
             }
             return bytes;
         },
         true},
        {"table of another shape",
         [](const TempFolder& f) { return DatabaseWith(f, "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES(1, 2);"); },
         true},
        // Our columns, but something about the table refuses or bends our writes.
        {"no primary key",
         Sql("CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('coins', 0, 5);"),
         true},
        {"a view in its place", Sql("CREATE TABLE t(key, kind, value); CREATE VIEW prefs AS SELECT * FROM t;"), true},
        {"a trigger refusing writes",
         Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
             "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"),
         true},
        {"a check refusing writes",
         Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind > 5), value);"), true},
        {"an index of its own",
         Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
             "CREATE UNIQUE INDEX one_kind ON prefs(kind);"),
         true},
        // Repairable: an empty file is an empty database, and a database without our table gets it.
        {"empty file", [](const TempFolder&) { return std::string(); }, false},
        {"no prefs table", Sql("CREATE TABLE other(x);"), false},
        {"our table in other spacing and case",
         Sql("create table prefs(key text primary key not null,\n  kind integer not null, value);"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder / "prefs.sqlite";
        // The bytes are made before the store's file exists. The helpers build their databases in
        // this same folder under other names, so "prefs.sqlite" holds just what is written below.
        const std::string bytes = c.bytes(folder);
        platform_test::WriteFile(file, bytes);
        // A stale side file from the damaged store must not spoil the fresh one.
        platform_test::WriteFile(file + "-wal", "stale log");
        {
            LogCapture log;
            PreferenceStore store(file);
            // Two kinds of damage start from a store that held "filler-0". The fresh store must
            // begin without it: nothing is salvaged from the file moved aside.
            EXPECT_FALSE(store.HasKey("filler-0"));
            EXPECT_EQ(log.Contains("prefs.sqlite.corrupt-1"), c.movedAside);
            // "not an error" is SQLite's message for its success code. It would turn up in the log
            // if the store found the fault by its own checks and then printed SQLite's last error
            // as the reason.
            EXPECT_FALSE(log.Contains("not an error")) << "the log must say what is wrong with the file";
            store.SetInt("coins", 77);
            ASSERT_TRUE(store.Flush());
        }
        if (c.movedAside) {
            EXPECT_EQ(platform_test::ReadFile(file + ".corrupt-1"), bytes) << "the damaged file is kept as it was";
        } else {
            EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
        }
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins"), 77);
    }
}

// Each round writes a new damaged file over the store left by the round before. The second must
// not replace the copy kept from the first, so the names count up from ".corrupt-1" to
// ".corrupt-2" and each holds its own round's text.
TEST(PreferenceStoreTest, ASecondDamagedFileGetsTheNextFreeName)
{
    TempFolder folder;
    const std::string file = folder / "prefs.sqlite";
    for (int round = 1; round <= 2; ++round) {
        platform_test::WriteFile(file, "garbage " + std::to_string(round) + std::string(2000, '#'));
        PreferenceStore store(file);
        // Nothing was set, so this only asks whether the fresh store works after the move.
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(platform_test::ReadFile(file + ".corrupt-1").substr(0, 9), "garbage 1");
    EXPECT_EQ(platform_test::ReadFile(file + ".corrupt-2").substr(0, 9), "garbage 2");
}

// The same store object lives through the failure and the recovery. Its pending values must stay
// readable after the failed flush, and the next flush must create the database once the folder is
// there, without the values being set again.
TEST(PreferenceStoreTest, AFlushThatCannotOpenTheFileKeepsTheChangesForLater)
{
    TempFolder folder;
    // The store's folder is a plain file, so the database cannot be created (root ignores file modes,
    // so a read-only folder would not fail here).
    const std::string blocker = folder / "data";
    platform_test::WriteFile(blocker, "in the way");
    const std::string file = blocker + "/prefs.sqlite";
    LogCapture log;
    PreferenceStore store(file);
    store.SetInt("coins", 300);
    store.SetString("name", "tank");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(store.GetInt("coins"), 300);

    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    ASSERT_TRUE(store.Flush());
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 300);
    EXPECT_EQ(reopened.GetString("name"), "tank");
}

// A second connection holds the write lock while the store flushes. The pending changes are a
// deletion and a new value, and both must outlast the failed attempt.
TEST(PreferenceStoreTest, AFlushBlockedByAnotherWriterFailsAndSucceedsLater)
{
    TempFolder folder;
    const std::string file = folder / "prefs.sqlite";
    PreferenceStore store(file);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, and holds it
    // until the COMMIT below. A plain BEGIN would take no lock yet and the flush would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.DeleteKey("kept");
    store.SetInt("coins", 5);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("kept for the next flush"));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(store.Flush());
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("kept"));
    EXPECT_EQ(reopened.GetInt("coins"), 5);
}

TEST(PlayerPrefsTest, StoresInTheDataFolderAndResetKeepsWhatWasSet)
{
    TempFolder folder;
    engine::Application::SetPersistentDataPath(folder.path());
    // The new path is set first, then any store still open from earlier is closed, so the calls
    // below work in this test's folder.
    engine::PlayerPrefs::Reset();
    engine::PlayerPrefs::SetInt("language", 2);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetString("unsaved", "yes");
    engine::PlayerPrefs::Reset(); // closing flushes what was set
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("unsaved"), "yes");
    // Closes the store while its folder still exists and the path still names it. Only then is the
    // path cleared, so later tests do not inherit a folder that is about to be removed.
    engine::PlayerPrefs::Reset();
    engine::Application::SetPersistentDataPath("");
}

TEST(PreferenceStoreTest, AFileLostOrDamagedWhileOpenGetsEverythingTheStoreHolds)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> lose;
        // Text the log must contain, so that the loss is reported and told apart: a path that no
        // longer leads to the open file, or a file whose contents are broken.
        const char* told;
    };
    const Case cases[] = {
        {"deleted", [](const std::string& file) { std::filesystem::remove(file); }, "deleted or replaced"},
        {"renamed", [](const std::string& file) { std::filesystem::rename(file, file + ".old"); }, "deleted or replaced"},
        {"written over",
         [](const std::string& file) {
             // Writing in place keeps the same file behind the path, so the open store meets the
             // damage itself. In the other cases its open handle stays with a file that the path
             // no longer names.
             for (const char* side : {"", "-wal", "-shm"}) {
                 platform_test::WriteFile(file + side, std::string(8192, '\x33'));
             }
         },
         "is damaged"},
        {"replaced by another store",
         [](const std::string& file) {
             {
                 // The other store must be closed before the rename, so that its values are in the
                 // one file being moved. The rename then puts that file over the path in one step.
                 PreferenceStore other(file + ".other");
                 other.SetInt("someone else", 1);
                 other.Flush();
             }
             std::filesystem::rename(file + ".other", file);
         },
         "deleted or replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder / "prefs.sqlite";
        PreferenceStore store(file);
        store.SetInt("coins", 40);
        store.SetString("name", "tank");
        ASSERT_TRUE(store.Flush());
        c.lose(file);
        // Only "stars" is pending now. "coins" and "name" were flushed before the loss, so finding
        // them in the new file shows that the store writes all it holds and not just the latest
        // change.
        store.SetInt("stars", 3);
        {
            LogCapture log;
            EXPECT_TRUE(store.Flush());
            EXPECT_TRUE(log.Contains(c.told));
        }
        store.SetInt("stars", 4); // and the new file keeps taking flushes
        EXPECT_TRUE(store.Flush());
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins"), 40);
        EXPECT_EQ(reopened.GetString("name"), "tank");
        EXPECT_EQ(reopened.GetInt("stars"), 4);
        // A file put in the store's place is replaced, not merged: its key must not appear among
        // the player's values.
        EXPECT_FALSE(reopened.HasKey("someone else"));
    }
}

// Differs from the flush that fails and later succeeds in one point: here a file with values
// appears before the retry. The store answered reads with defaults, so writing its 0 for "coins"
// could wipe out the real 250. The flush must refuse, and keep refusing after further changes.
TEST(PreferenceStoreTest, AStoreUnreadableAtStartIsNeverWrittenOverWhenItTurnsUpLater)
{
    TempFolder folder;
    // The data folder is missing at start (a plain file stands in its way), as on storage not mounted yet.
    const std::string data = folder / "data";
    platform_test::WriteFile(data, "in the way");
    const std::string file = data + "/prefs.sqlite";
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 0);
    store.SetInt("coins", 0); // what a game does with what it read: saves it back
    store.SetInt("SoundOff", 1);
    EXPECT_FALSE(store.Flush());

    // The folder turns up holding the player's real progress.
    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    {
        // A second store object plays the part of an earlier run whose file becomes visible late.
        PreferenceStore real(file);
        real.SetInt("coins", 250);
        ASSERT_TRUE(real.Flush());
    }
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("holds values this run could not read"));
        store.SetInt("coins", 5);
        EXPECT_FALSE(store.Flush());
    }
    PreferenceStore reopened(file);
    // The 250 must be untouched, and "SoundOff" must be missing too: the refusal covers the whole
    // flush, not just the keys that clash.
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_FALSE(reopened.HasKey("SoundOff"));
}

namespace {

/// Runs `scenario` in a child process that cannot write to files it does not own (as root, it takes the
/// "nobody" account, since root writes anywhere); the scenario returns what went wrong, if anything.
/// `between` runs in this process when the child calls `pause`.
std::string RunAsAnotherUser(const std::function<std::string(const std::function<void()>& pause)>& scenario,
                             const std::function<void()>& between)
{
    // One pipe for each direction: the child sends its pause signal and then its report through
    // the first, and waits on the second until `between` is done. Each side closes the ends it
    // does not use.
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) {
        return "no pipes";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        std::string report;
        // The group has to be changed first, because a process that has given up root may no
        // longer change it. An ordinary account is kept as it is, since file modes already bind
        // it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            report = "cannot leave the root account";
        } else {
            report = scenario([&] {
                char byte = 'p';
                (void)!::write(toParent[1], &byte, 1);
                (void)!::read(toChild[0], &byte, 1);
            });
        }
        (void)!::write(toParent[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    std::string report;
    char byte = 0;
    bool paused = false;
    // The read returns 0 once the child's exit has closed the last write end. That is why this
    // process closes its own copy beforehand; with it open, the loop would never end.
    while (::read(toParent[0], &byte, 1) == 1) {
        if (!paused && byte == 'p') {
            paused = true;
            between();
            (void)!::write(toChild[1], &byte, 1);
        } else {
            report += byte;
        }
    }
    ::close(toParent[0]);
    ::close(toChild[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal may have sent no report at all, which would look like success. The
    // added text makes the caller's comparison fail.
    if (!WIFEXITED(status)) {
        report += " (the child died)";
    }
    return report;
}

} // namespace

TEST(PreferenceStoreTest, AReadOnlyFolderIsReadAndToldOnceThatNothingIsSaved)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string data = folder / "data";
    fs::create_directory(data);
    const std::string file = data + "/prefs.sqlite";
    {
        PreferenceStore store(file);
        store.SetInt("coins", 250);
        store.SetString("name", "tank");
        ASSERT_TRUE(store.Flush());
    }
    // mkdtemp creates the folder for its owner alone. Without this step the other account could
    // not even reach the data folder, and the test would show an unreachable store instead of a
    // read-only one.
    fs::permissions(folder.path(), fs::perms(0755));
    // The folder loses its write permission as well as the file, so the child can neither change
    // the database nor create SQLite's side files next to it.
    fs::permissions(data, fs::perms(0555));
    fs::permissions(file, fs::perms(0444));

    const std::string report = RunAsAnotherUser(
        [&](const std::function<void()>& pause) -> std::string {
            LogCapture log;
            PreferenceStore store(file);
            if (store.GetInt("coins") != 250 || store.GetString("name") != "tank") {
                return "the stored values were not read: coins " + std::to_string(store.GetInt("coins"));
            }
            store.SetInt("coins", 260);
            // The second flush runs only if the first one failed, as it should. Two failures are
            // needed for the count below, which checks that the player is told once and not at
            // every flush.
            if (store.Flush() || store.Flush()) {
                return "a flush into a read-only folder reported success";
            }
            int told = 0;
            for (const auto& line : log.lines()) {
                told += line.find("not being saved") != std::string::npos ? 1 : 0;
            }
            if (told != 1) {
                return "told " + std::to_string(told) + " times that nothing is saved";
            }
            pause(); // the folder becomes writable
            if (!store.Flush()) {
                return "the flush failed once the folder was writable";
            }
            return "";
        },
        [&] {
            // Runs in the parent, which owns the files and so may change their modes. The folder
            // must become writable along with the file, because SQLite creates its log beside the
            // database.
            fs::permissions(data, fs::perms(0777));
            fs::permissions(file, fs::perms(0666));
        });
    EXPECT_EQ(report, "");
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 260);
    EXPECT_EQ(reopened.GetString("name"), "tank");
}

namespace {

/// A file system layer over SQLite's own that counts the syncs of write-ahead logs: a commit that is to
/// survive a power loss must reach the disk before the flush returns.
class LogSyncCounter {
public:
    LogSyncCounter()
    {
        base_ = sqlite3_vfs_find(nullptr);
        // Starts as a copy of the default layer, so everything except opening files keeps its
        // behaviour. Only the name, the size for each file and xOpen are replaced below.
        vfs_ = *base_;
        vfs_.zName = "count-log-syncs";
        // SQLite allocates this many bytes for each file it opens. The block has to hold our File
        // followed directly by the base layer's own file object.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &Open;
        // The 1 makes this the default layer, so connections opened without naming one pass
        // through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~LogSyncCounter()
    {
        // SQLite holds a pointer to `vfs_`, a member of this object, so it must be taken off the
        // list before the memory goes. Connections opened through the layer have to be closed
        // before that.
        sqlite3_vfs_unregister(&vfs_);
    }
    static int syncs() { return syncs_; }

private:
    /// Each file keeps its own table: SQLite gives its journals other methods than its databases.
    struct File {
        // Must stay the first member: SQLite hands back a pointer to this part, and the casts
        // below turn it into a pointer to the whole File.
        sqlite3_file file;
        sqlite3_file* real;
        const sqlite3_io_methods* realMethods;
        sqlite3_io_methods methods;
        bool isLog;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static const sqlite3_io_methods& R(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->realMethods; }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        // The base layer's object begins right behind this one, in the room added to szOsFile.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
        // SQLite calls xClose after a failed open only if this pointer is set, so it stays null
        // until the real file has methods to pass the call on to.
        file->file.pMethods = nullptr;
        const int code = base_->xOpen(base_, name, file->real, flags, outFlags);
        // Asks for the methods and not the return code, because a base layer may fail to open and
        // still want its close called.
        if (file->real->pMethods != nullptr) {
            file->realMethods = file->real->pMethods;
            sqlite3_io_methods& m = file->methods;
            // Copying the real table first keeps its version number and its missing entries. The
            // entries replaced below pass each call on with the real file object in place of ours.
            m = *file->realMethods;
            m.xClose = [](sqlite3_file* x) { return R(x).xClose(Real(x)); };
            m.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) { return R(x).xRead(Real(x), b, n, o); };
            m.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) { return R(x).xWrite(Real(x), b, n, o); };
            m.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) { return R(x).xTruncate(Real(x), n); };
            m.xSync = [](sqlite3_file* x, int fl) {
                // Counts syncs of write-ahead logs only. Syncs of the database itself, as in a
                // checkpoint, are left out, so they cannot stand in for a missing sync of the log.
                syncs_ += reinterpret_cast<File*>(x)->isLog ? 1 : 0;
                return R(x).xSync(Real(x), fl);
            };
            m.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) { return R(x).xFileSize(Real(x), n); };
            m.xLock = [](sqlite3_file* x, int l) { return R(x).xLock(Real(x), l); };
            m.xUnlock = [](sqlite3_file* x, int l) { return R(x).xUnlock(Real(x), l); };
            m.xCheckReservedLock = [](sqlite3_file* x, int* r) { return R(x).xCheckReservedLock(Real(x), r); };
            m.xFileControl = [](sqlite3_file* x, int op, void* a) { return R(x).xFileControl(Real(x), op, a); };
            m.xSectorSize = [](sqlite3_file* x) { return R(x).xSectorSize(Real(x)); };
            m.xDeviceCharacteristics = [](sqlite3_file* x) { return R(x).xDeviceCharacteristics(Real(x)); };
            // What SQLite's own file lacks stays missing.
            if (m.xShmMap != nullptr) {
                m.xShmMap = [](sqlite3_file* x, int i, int s, int e, void volatile** p) { return R(x).xShmMap(Real(x), i, s, e, p); };
                m.xShmLock = [](sqlite3_file* x, int o, int n, int fl) { return R(x).xShmLock(Real(x), o, n, fl); };
                m.xShmBarrier = [](sqlite3_file* x) { R(x).xShmBarrier(Real(x)); };
                m.xShmUnmap = [](sqlite3_file* x, int d) { return R(x).xShmUnmap(Real(x), d); };
            }
            if (m.xFetch != nullptr) {
                m.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) { return R(x).xFetch(Real(x), o, n, p); };
                m.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) { return R(x).xUnfetch(Real(x), o, p); };
            }
            file->file.pMethods = &m;
        }
        return code;
    }

    // Static because SQLite calls Open as a plain function. The counter is static for the same
    // reason and is not set back by the constructor, so users must compare two readings.
    static inline sqlite3_vfs* base_ = nullptr;
    static inline int syncs_ = 0;
    sqlite3_vfs vfs_{};
};

} // namespace

TEST(PreferenceStoreTest, EveryFlushReachesTheDiskBeforeItReturns)
{
    TempFolder folder;
    // Must be declared before the store: the layer has to be registered when the database is
    // opened, and reverse destruction closes the store before the layer is removed.
    LogSyncCounter counter;
    PreferenceStore store(folder / "prefs.sqlite");
    for (int flush = 1; flush <= 5; ++flush) {
        // Taken anew in every round, so syncs made while opening or by an earlier flush do not
        // count for this one.
        const int before = LogSyncCounter::syncs();
        store.SetInt("coins", flush);
        ASSERT_TRUE(store.Flush());
        EXPECT_GT(LogSyncCounter::syncs(), before) << "flush " << flush << " was left in the disk cache";
    }
}

TEST(PreferenceStoreTest, SomethingThatIsNotAFileAtTheStorePathIsMovedAsideWithoutBlocking)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> make;
        const char* named; ///< what the log calls it
        bool sideFile;     ///< only a side file is odd: the store itself keeps its values
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::string& file) { ::mkfifo(file.c_str(), 0644); }, "FIFO", false},
        {"a folder", [](const std::string& file) { fs::create_directory(file); }, "folder", false},
        {"a link to a FIFO",
         [](const std::string& file) {
             ::mkfifo((file + "-target").c_str(), 0644);
             fs::create_symlink(file + "-target", file);
         },
         "FIFO", false},
        {"a FIFO as the store's log",
         [](const std::string& file) {
             {
                 // This store is closed before the FIFO is made. SQLite removes its log when the
                 // last connection closes, which leaves the name free for mkfifo.
                 PreferenceStore store(file);
                 store.SetInt("kept", 5);
                 store.Flush();
             }
             ::mkfifo((file + "-wal").c_str(), 0644);
         },
         "FIFO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder / "prefs.sqlite";
        c.make(file);
        // In a child with an alarm: a store that blocks fails the case instead of hanging the suite.
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(10);
            LogCapture log;
            PreferenceStore store(file);
            store.SetInt("coins", 9);
            // The log must name both the kind of thing found and where it went. With an odd side
            // file it is the "-wal" name that gets the suffix, and the store's own file stays in
            // place.
            const bool named = log.Contains(c.named) && log.Contains(c.sideFile ? "-wal.corrupt-1" : ".corrupt-1");
            // In the side-file case the value 5 stored earlier must still be read. In the others
            // there was no store before, so there is nothing to keep.
            const bool kept = !c.sideFile || store.GetInt("kept") == 5;
            ::_exit(store.Flush() && named && kept ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The alarm's signal ends a blocked child, which then counts as killed and not as exited.
        ASSERT_TRUE(WIFEXITED(status)) << "the store blocked";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "not flushed, or the log did not name what was moved";
        struct stat info {};
        // lstat looks at the entry itself: for the link case it is the link that was moved, and
        // its target does not matter here.
        EXPECT_EQ(::lstat((c.sideFile ? file + "-wal.corrupt-1" : file + ".corrupt-1").c_str(), &info), 0);
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins"), 9);
    }
}

namespace {

/// A store the game made, with one key renamed in the table's page only: the key index still names the
/// old key, so the table and its index disagree (a check of the pages alone finds nothing wrong).
std::string StoreWithARenamedRow(const TempFolder& folder, const std::string& from, const std::string& to)
{
    const std::string file = folder / "made.sqlite";
    {
        PreferenceStore store(file);
        store.SetInt("alpha", 1);
        store.SetInt("coins", 40);
        store.SetInt("zeta", 3);
        store.Flush();
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    // The schema table gives the page where the table's tree begins. SQLite counts pages from 1,
    // so page 2 covers bytes 4096 to 8191, and the search below starts at (page - 1) * 4096.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'", -1, &statement, nullptr);
    sqlite3_step(statement);
    const auto page = static_cast<size_t>(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::string bytes = platform_test::ReadFile(file);
    const size_t at = bytes.find(from, (page - 1) * 4096);
    // The first page belongs to the schema, so a table root below 2 means that the lookup failed.
    // A match beyond this page could lie in the index, which must keep the old key. The lengths
    // must agree because the bytes are replaced in place and nothing may shift.
    if (page < 2 || at == std::string::npos || at >= page * 4096 || from.size() != to.size()) {
        return ""; // the fixture failed: no such row in the table's page
    }
    bytes.replace(at, to.size(), to);
    return bytes;
}

} // namespace

TEST(PreferenceStoreTest, AStoreWhoseIndexDisagreesWithItsTableIsMendedOrMovedAsideAtOpen)
{
    struct Case {
        const char* name;
        const char* renamedTo;
        // Renaming "coins" to "alpha" gives the table two rows with that key, so a unique index
        // over it cannot be built. With "coinz" all keys still differ and a rebuild can succeed.
        bool movedAside; ///< the table itself cannot be indexed again (two rows of one key)
        // 1 is the value from the original store, kept when only the index is rebuilt. 0 is what
        // GetInt gives for a key missing from the fresh store that replaces a file moved aside.
        int alpha;       ///< what the mended store still holds
    };
    const std::vector<Case> cases = {
        {"a key renamed to a new one: the index is rebuilt", "coinz", false, 1},
        {"a key renamed to one that exists: kept aside", "alpha", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder / "prefs.sqlite";
        std::string bytes = StoreWithARenamedRow(folder, "coins", std::string(c.renamedTo).substr(0, 5));
        ASSERT_FALSE(bytes.empty());
        platform_test::WriteFile(file, bytes);
        {
            LogCapture log;
            PreferenceStore store(file);
            // Both outcomes must be logged: the name of the copy when the file was moved aside,
            // otherwise a line about the index.
            EXPECT_TRUE(log.Contains(c.movedAside ? "prefs.sqlite.corrupt-1" : "index")) << "nothing in the log";
            EXPECT_EQ(store.GetInt("alpha"), c.alpha);
            // "coins" is the very key on which the two disagree: the damaged index still lists it,
            // but the table no longer has it. A store opened without repair could report this
            // write as done and then not find the value again.
            store.SetInt("coins", 1234);
            ASSERT_TRUE(store.Flush());
        }
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins"), 1234) << "a flush that reported success was lost";
        EXPECT_EQ(reopened.GetInt("alpha"), c.alpha);
        EXPECT_EQ(std::filesystem::exists(file + ".corrupt-1"), c.movedAside);
    }
}
