#pragma once
// The key-value preference store: integers and texts under text keys, on SQLite in the data folder.
// Changes are kept in memory until Flush, which writes them all in one transaction, so a process killed
// at any moment leaves exactly the state of the last completed flush.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    /// Opens (or creates) the store file. A file that is not a readable store is moved aside to
    /// "<file>.corrupt-<n>" with a log line and a fresh store starts. Never throws.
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

    /// Writes the pending changes in one transaction. Returns false (with a log line) when it could not.
    bool Flush();

    const std::string& filePath() const { return filePath_; }

private:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class OpenResult { Opened, NotAStore, Failed };

    bool EnsureOpen();
    OpenResult TryOpen(Values& loaded);
    OpenResult PrepareSchema();
    OpenResult LoadCommitted(Values& into);
    void MoveAside();
    void Close();
    int WritePending();
    int Execute(const char* sql);

    std::string filePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    Values values_; ///< what the store holds now, pending changes included
    std::map<std::string, std::optional<Value>, std::less<>> pending_; ///< nullopt: deleted
    bool pendingDeleteAll_ = false;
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
    static void Save(); ///< the flush
    /// Flushes and closes the store; the next use opens it again from the current data folder (tests switch
    /// folders).
    static void Reset();
    static PreferenceStore& store();
};

} // namespace engine
