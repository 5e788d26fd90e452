#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <sqlite3.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// Another copy of the game holding the write lock: wait a little, then report the flush as failed.
constexpr int kBusyTimeoutMs = 500;

bool MeansNotAStore(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // The bound text lives until the statement is stepped and reset, so no copy is needed.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

} // namespace

// Lifecycle -----------------------------------------------------------------------------------------

PreferenceStore::PreferenceStore(std::string filePath) : filePath_(std::move(filePath)) { EnsureOpen(); }

PreferenceStore::~PreferenceStore() { Close(); }

// Queries -------------------------------------------------------------------------------------------

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Changes -------------------------------------------------------------------------------------------

void PreferenceStore::SetInt(std::string_view key, int value)
{
    values_.insert_or_assign(std::string(key), Value(value));
    pending_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll()
{
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool PreferenceStore::Flush()
{
    if (pending_.empty() && !pendingDeleteAll_) {
        return true;
    }
    if (!EnsureOpen()) {
        return false;
    }
    int code = WritePending();
    if (MeansNotAStore(code)) {
        // The file went bad under us: keep it aside and write everything we hold into a fresh store.
        Log::Error("preference store " + filePath_ + " is damaged: " + sqlite3_errstr(code));
        MoveAside();
        pendingDeleteAll_ = true;
        for (const auto& [key, value] : values_) {
            pending_.insert_or_assign(key, value);
        }
        if (!EnsureOpen()) {
            return false;
        }
        code = WritePending();
    }
    if (code != SQLITE_OK) {
        Log::Error("preference store " + filePath_ + " could not be written (" + sqlite3_errstr(code) +
                   "); the changes are kept for the next flush");
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

// Opening -------------------------------------------------------------------------------------------

/// Opens the file if it is not open yet. The committed values are loaded and the pending changes laid
/// over them, so a store that could only be opened late still reads as the player left it.
bool PreferenceStore::EnsureOpen()
{
    if (db_ != nullptr) {
        return true;
    }
    Values loaded;
    OpenResult result = TryOpen(loaded);
    if (result == OpenResult::NotAStore) {
        MoveAside();
        loaded.clear();
        result = TryOpen(loaded);
    }
    if (result != OpenResult::Opened) {
        Log::Error("preference store " + filePath_ + " cannot be opened; changes stay in memory for now");
        return false;
    }
    if (pendingDeleteAll_) {
        loaded.clear();
    }
    for (const auto& [key, value] : pending_) {
        if (value) {
            loaded.insert_or_assign(key, *value);
        } else {
            loaded.erase(key);
        }
    }
    values_ = std::move(loaded);
    return true;
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(Values& loaded)
{
    int code = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        Log::Error("cannot open " + filePath_ + ": " + sqlite3_errstr(code));
        Close();
        return MeansNotAStore(code) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with synchronous=NORMAL: a commit is one append to the log, and a killed process loses only
    // what was never committed.
    code = Execute("PRAGMA journal_mode=WAL");
    if (code == SQLITE_OK) {
        code = Execute("PRAGMA synchronous=NORMAL");
    }
    OpenResult result = code == SQLITE_OK ? PrepareSchema() : (MeansNotAStore(code) ? OpenResult::NotAStore : OpenResult::Failed);
    if (result == OpenResult::Opened) {
        result = LoadCommitted(loaded);
    }
    if (result == OpenResult::Opened) {
        const char* upsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
        if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
            Log::Error("preference store " + filePath_ + ": " + sqlite3_errmsg(db_));
            result = OpenResult::Failed;
        }
    }
    if (result != OpenResult::Opened) {
        if (result == OpenResult::NotAStore) {
            Log::Warning("preference store " + filePath_ + " is not a readable store: " + sqlite3_errmsg(db_));
        }
        Close();
    }
    return result;
}

/// Checks the file's integrity and its one table, creating the table in a new file. A table of the
/// same name with other columns is somebody else's data: it is not ours to alter.
PreferenceStore::OpenResult PreferenceStore::PrepareSchema()
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    std::string verdict;
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        verdict = ColumnText(statement, 0);
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_OK) {
        return MeansNotAStore(code) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    if (verdict != "ok") {
        Log::Warning("preference store " + filePath_ + " failed its integrity check: " + verdict);
        return OpenResult::NotAStore;
    }

    std::vector<std::string> columns;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
        return OpenResult::Failed;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        columns.push_back(ColumnText(statement, 1));
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        return MeansNotAStore(code) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    if (columns.empty()) {
        code = Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        return code == SQLITE_OK ? OpenResult::Opened : OpenResult::Failed;
    }
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
        Log::Warning("preference store " + filePath_ + " has a prefs table of another shape");
        return OpenResult::NotAStore;
    }
    return OpenResult::Opened;
}

PreferenceStore::OpenResult PreferenceStore::LoadCommitted(Values& into)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        return MeansNotAStore(code) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnText(statement, 0);
        int kind = sqlite3_column_int(statement, 1);
        if (kind == kKindInt) {
            sqlite3_int64 stored = sqlite3_column_int64(statement, 2);
            into.insert_or_assign(std::move(key), Value(static_cast<int>(std::clamp<sqlite3_int64>(stored, INT_MIN, INT_MAX))));
        } else if (kind == kKindText) {
            into.insert_or_assign(std::move(key), Value(ColumnText(statement, 2)));
        } else {
            Log::Warning("preference store " + filePath_ + ": skipped key \"" + key + "\" of unknown kind");
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        return MeansNotAStore(code) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    return OpenResult::Opened;
}

/// Keeps a damaged file for whoever wants to look at it ("<file>.corrupt-<n>", side files alongside),
/// so that a fresh store can start under the usual name.
void PreferenceStore::MoveAside()
{
    Close();
    namespace fs = std::filesystem;
    std::error_code error;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = filePath_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, error)) {
            break;
        }
    }
    fs::rename(filePath_, aside, error);
    if (error) {
        Log::Error("cannot move the damaged preference store " + filePath_ + " aside: " + error.message());
        return;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::error_code sideError;
        if (fs::exists(filePath_ + side, sideError)) {
            fs::rename(filePath_ + side, aside + side, sideError);
            if (sideError) {
                fs::remove(filePath_ + side, sideError);
            }
        }
    }
    Log::Warning("preference store " + filePath_ + " was not readable; kept it as " + aside + " and started afresh");
}

void PreferenceStore::Close()
{
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// Writing -------------------------------------------------------------------------------------------

/// All pending changes in one transaction; on any failure the transaction is rolled back and the
/// pending list is left as it was. Returns the SQLite code of the first failure.
int PreferenceStore::WritePending()
{
    int code = Execute("BEGIN IMMEDIATE");
    if (code == SQLITE_OK && pendingDeleteAll_) {
        code = Execute("DELETE FROM prefs");
    }
    for (auto it = pending_.begin(); code == SQLITE_OK && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        BindText(statement, 1, key);
        if (value && std::holds_alternative<int>(*value)) {
            sqlite3_bind_int(statement, 2, kKindInt);
            sqlite3_bind_int64(statement, 3, std::get<int>(*value));
        } else if (value) {
            sqlite3_bind_int(statement, 2, kKindText);
            BindText(statement, 3, std::get<std::string>(*value));
        }
        code = sqlite3_step(statement);
        code = code == SQLITE_DONE ? SQLITE_OK : code;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (code == SQLITE_OK) {
        code = Execute("COMMIT");
    }
    if (code != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) {
        Execute("ROLLBACK");
    }
    return code;
}

int PreferenceStore::Execute(const char* sql)
{
    char* message = nullptr;
    int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK && message != nullptr) {
        Log::Warning("preference store " + filePath_ + ": " + message);
    }
    sqlite3_free(message);
    return code;
}

} // namespace engine
