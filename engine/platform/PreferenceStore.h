#pragma once
// The key-value preference store: integers and texts under text keys, on SQLite in the data folder.
// Changes are kept in memory until Flush, which writes them all in one durable transaction, so a process
// killed (or a device losing power) at any moment leaves exactly the state of the last completed flush.
// The store only ever writes over the state it read: a file it could not read at start is read as far as
// possible and left alone for the rest of the run if it turns out to hold values the run never saw.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    /// Opens (or creates) the store file. A file that is not a readable store of ours is moved aside to
    /// "<file>.corrupt-<n>" with a log line and a fresh store starts. A file that can be read but not
    /// written is read, and the log says once that changes are not being saved. Never throws.
    explicit PreferenceStore(std::string filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Queries (pending changes included). A key holding the other kind reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // Changes, pending until Flush.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Room for `key` to be set later without allocating (the progress saved in the frame that ends a
    /// battle): nothing is stored or changed.
    void Reserve(std::string_view key);

    /// Writes the pending changes in one transaction. Returns false (with a log line) when it could not.
    /// A store file deleted or replaced since it was opened gets everything the store holds, in a new file.
    bool Flush();

    const std::string& filePath() const { return filePath_; }

private:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class OpenResult { Opened, ReadOnly, NoTable, NotAStore, Failed };

    bool EnsureOpen();
    OpenResult TryOpen(Values& loaded);
    OpenResult CheckSchema();
    int IntegrityVerdict(std::string& verdict);
    OpenResult NotAStoreIf(int code);
    OpenResult LoadCommitted(Values& into);
    Values ReadWhatCanBeRead();
    void TellNotSaving();
    void RememberFile();
    bool StillOurFile() const;
    void RewriteEverything();
    void MoveAside();
    bool ClearTheWay();
    void Close();
    int WritePending();
    int Execute(const char* sql);

    std::string filePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    Values values_; ///< what the store holds now, pending changes included
    /// A key changed this run. Its entry stays after the flush that wrote it, so a key saved again (the
    /// progress at every battle's end) costs no allocation.
    struct Change {
        std::optional<Value> value; ///< nullopt: deleted
        bool due = false;           ///< not written yet
    };
    Change& Due(std::string_view key);
    Value& ValueOf(std::string_view key);
    std::map<std::string, Change, std::less<>> changes_;
    std::vector<Values::node_type> spare_; ///< reserved entries of values_ for keys not there yet
    size_t dueCount_ = 0; ///< changes not written yet
    bool pendingDeleteAll_ = false;
    /// What the run read while the file could not be opened for writing; a later open must find exactly
    /// this, or the run's values rest on a state it never saw. Unset once the store is writable.
    std::optional<Values> readOnlyBase_;
    bool savingStopped_ = false; ///< the file held values the run never read: nothing is saved this run
    bool toldNotSaving_ = false;
    std::string fault_; ///< why the file last opened is not a store of ours, for the log
    unsigned long long fileDevice_ = 0; ///< the opened file, to notice it being deleted or replaced
    unsigned long long fileInode_ = 0;
};

/// The game's preference store, opened in the data folder on first use ("prefs.sqlite").
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Reserve(std::string_view key);
    static void Save(); ///< the flush
    /// Flushes and closes the store; the next use opens it again from the current data folder (tests switch
    /// folders).
    static void Reset();
    static PreferenceStore& store();
};

} // namespace engine
