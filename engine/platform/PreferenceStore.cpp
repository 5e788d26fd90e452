#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <sys/stat.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// Another copy of the game holding the write lock: wait a little, then report the flush as failed.
constexpr int kBusyTimeoutMs = 500;
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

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

/// Lower case with every run of blanks made one space: how SQLite may have kept the table's statement.
std::string Normalised(std::string_view sql)
{
    std::string out;
    for (char c : sql) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank) {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

/// "file:" address of a path, for opening it with URI parameters.
std::string FileUri(const std::string& path, const char* parameters)
{
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

/// The entry of `key` in `map`, made (default) when there is none.
template <class Map>
typename Map::mapped_type& EntryOf(Map& map, std::string_view key)
{
    auto found = map.find(key);
    if (found == map.end()) {
        found = map.emplace(std::string(key), typename Map::mapped_type{}).first;
    }
    return found->second;
}

// A value put where one was: an int allocates nothing, nor a text that fits in the one there before.
void Assign(std::variant<int, std::string>& slot, int value) { slot = value; }
void Assign(std::variant<int, std::string>& slot, std::string_view value)
{
    if (auto* text = std::get_if<std::string>(&slot)) {
        text->assign(value);
    } else {
        slot.emplace<std::string>(value);
    }
}
template <class T>
void Assign(std::optional<std::variant<int, std::string>>& slot, T value)
{
    if (!slot) {
        slot.emplace();
    }
    Assign(*slot, value);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // The bound text lives until the statement is stepped and reset, so no copy is needed.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

} // namespace

// Lifecycle -----------------------------------------------------------------------------------------

PreferenceStore::PreferenceStore(std::string filePath) : filePath_(std::move(filePath))
{
    if (!EnsureOpen() && !savingStopped_) {
        // The game must still see what the player has, even when it cannot be saved this time.
        readOnlyBase_ = ReadWhatCanBeRead();
        values_ = *readOnlyBase_;
    }
}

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

PreferenceStore::Change& PreferenceStore::Due(std::string_view key)
{
    Change& change = EntryOf(changes_, key);
    if (!change.due) {
        change.due = true;
        ++dueCount_;
    }
    return change;
}

PreferenceStore::Value& PreferenceStore::ValueOf(std::string_view key)
{
    if (auto found = values_.find(key); found != values_.end()) {
        return found->second;
    }
    for (auto spare = spare_.begin(); spare != spare_.end(); ++spare) {
        if (spare->key() == key) {
            Value& value = values_.insert(std::move(*spare)).position->second;
            spare_.erase(spare);
            return value;
        }
    }
    return EntryOf(values_, key);
}

void PreferenceStore::Reserve(std::string_view key)
{
    EntryOf(changes_, key); // not due: nothing to write
    if (values_.find(key) != values_.end() ||
        std::any_of(spare_.begin(), spare_.end(), [key](const Values::node_type& spare) { return spare.key() == key; })) {
        return;
    }
    Values made;
    made.emplace(std::string(key), Value{});
    spare_.push_back(made.extract(made.begin()));
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    Assign(ValueOf(key), value);
    Assign(Due(key).value, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Assign(ValueOf(key), value);
    Assign(Due(key).value, value);
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    Due(key).value.reset();
}

void PreferenceStore::DeleteAll()
{
    values_.clear();
    changes_.clear();
    dueCount_ = 0;
    pendingDeleteAll_ = true;
}

bool PreferenceStore::Flush()
{
    if (dueCount_ == 0 && !pendingDeleteAll_) {
        return true;
    }
    if (!EnsureOpen()) {
        return false;
    }
    if (!StillOurFile()) {
        // Written into a file nobody can find again, the save would be lost at the next start.
        Log::Error("preference store " + filePath_ + " was deleted or replaced while the game ran; "
                   "writing everything it holds to a new file");
        Close();
        RewriteEverything();
        if (!EnsureOpen()) {
            return false;
        }
    }
    int code = WritePending();
    if (MeansNotAStore(code)) {
        // The file went bad under us: keep it aside and write everything we hold into a fresh store.
        Log::Error("preference store " + filePath_ + " is damaged: " + sqlite3_errstr(code));
        MoveAside();
        RewriteEverything();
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
    for (auto& [key, change] : changes_) {
        change.due = false;
    }
    dueCount_ = 0;
    pendingDeleteAll_ = false;
#ifdef __EMSCRIPTEN__
    // In a page the file lives in memory until the browser's storage is given a copy of it.
    EM_ASM({ if (Module.syncStorage) Module.syncStorage(); });
#endif
    return true;
}

// Opening -------------------------------------------------------------------------------------------

/// Opens the file for writing if it is not open yet. The committed values are loaded and the pending
/// changes laid over them, so a store that could only be opened late still reads as the player left it.
bool PreferenceStore::EnsureOpen()
{
    if (db_ != nullptr) {
        return true;
    }
    if (savingStopped_) {
        return false;
    }
    Values loaded;
    OpenResult result = TryOpen(loaded);
    if (result == OpenResult::NotAStore) {
        MoveAside();
        loaded.clear();
        result = TryOpen(loaded);
    }
    if (result != OpenResult::Opened) {
        TellNotSaving();
        return false;
    }
    if (readOnlyBase_ && !pendingDeleteAll_ && loaded != *readOnlyBase_) {
        // The game has been running on other values than these (zeros, mostly): writing its changes now
        // would put them over progress it never read. Leave the file as it is until the next start.
        Close();
        savingStopped_ = true;
        Log::Error("preference store " + filePath_ + " became writable but holds values this run could not read; "
                   "settings and progress are not saved until the game starts again");
        return false;
    }
    readOnlyBase_.reset();
    if (toldNotSaving_) {
        Log::Info("preference store " + filePath_ + " can be written again");
        toldNotSaving_ = false;
    }
    if (pendingDeleteAll_) {
        loaded.clear();
    }
    for (const auto& [key, change] : changes_) {
        if (!change.due) {
            continue; // written to the file already
        }
        if (change.value) {
            loaded.insert_or_assign(key, *change.value);
        } else {
            loaded.erase(key);
        }
    }
    values_ = std::move(loaded);
    RememberFile();
    return true;
}

/// The committed values of a file that cannot be opened for writing (a read-only folder or file): read
/// through a read-only connection, or as an unchanging file when even that needs side files it cannot
/// make. Empty when nothing can be read.
PreferenceStore::Values PreferenceStore::ReadWhatCanBeRead()
{
    Values loaded;
    if (!ClearTheWay()) {
        return loaded;
    }
    const std::string immutable = FileUri(filePath_, "immutable=1");
    const std::pair<const char*, int> ways[] = {
        {filePath_.c_str(), SQLITE_OPEN_READONLY},
        {immutable.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : ways) {
        loaded.clear();
        OpenResult result = sqlite3_open_v2(name, &db_, flags, nullptr) == SQLITE_OK ? CheckSchema() : OpenResult::Failed;
        if (result == OpenResult::Opened) {
            result = LoadCommitted(loaded);
        }
        Close();
        if (result == OpenResult::Opened || result == OpenResult::NoTable) {
            Log::Info("preference store " + filePath_ + ": read " + std::to_string(loaded.size()) + " values without writing");
            return loaded;
        }
    }
    loaded.clear();
    return loaded;
}

void PreferenceStore::TellNotSaving()
{
    if (!toldNotSaving_) {
        Log::Error("preference store " + filePath_ + " cannot be written: settings and progress are not being saved; "
                   "changes stay in memory for now");
        toldNotSaving_ = true;
    }
}

/// After a damaged or lost file: the next flush writes the whole current state into the new one.
void PreferenceStore::RewriteEverything()
{
    pendingDeleteAll_ = true;
    for (const auto& [key, value] : values_) {
        Due(key).value = value;
    }
}

void PreferenceStore::RememberFile()
{
    struct stat info {};
    fileDevice_ = 0;
    fileInode_ = 0; // unknown: never taken for a loss
    if (::stat(filePath_.c_str(), &info) == 0) {
        fileDevice_ = static_cast<unsigned long long>(info.st_dev);
        fileInode_ = static_cast<unsigned long long>(info.st_ino);
    }
}

/// Whether the path still names the file the connection writes. A failure to look is not a loss.
bool PreferenceStore::StillOurFile() const
{
    struct stat info {};
    if (fileInode_ == 0) {
        return true;
    }
    if (::stat(filePath_.c_str(), &info) != 0) {
        return errno != ENOENT && errno != ENOTDIR;
    }
    return static_cast<unsigned long long>(info.st_dev) == fileDevice_ &&
           static_cast<unsigned long long>(info.st_ino) == fileInode_;
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(Values& loaded)
{
    if (!ClearTheWay()) {
        return OpenResult::Failed;
    }
    int code = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        if (!toldNotSaving_) { // a store that stays unopenable is reported once, not at every flush
            Log::Warning("cannot open " + filePath_ + ": " + sqlite3_errstr(code));
        }
        Close();
        return NotAStoreIf(code);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with synchronous=FULL: a commit is one append to the log, synced before the flush returns, so
    // neither a killed process nor a lost battery takes back a completed flush.
    code = Execute("PRAGMA journal_mode=WAL");
    if (code == SQLITE_OK) {
        code = Execute("PRAGMA synchronous=FULL");
    }
    OpenResult result = code == SQLITE_OK ? CheckSchema() : NotAStoreIf(code);
    if (result == OpenResult::Opened) {
        result = LoadCommitted(loaded);
    }
    if (result == OpenResult::NoTable) {
        result = Execute(kCreateTable) == SQLITE_OK ? OpenResult::Opened : OpenResult::Failed;
    }
    if (result == OpenResult::Opened && sqlite3_db_readonly(db_, "main") == 1) {
        result = OpenResult::ReadOnly; // a write-protected file opens, but only for reading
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
        if (result == OpenResult::NotAStore && !toldNotSaving_) {
            Log::Warning("preference store " + filePath_ + " is not a readable store: " + fault_);
        }
        Close();
    }
    return result;
}

/// Checks the file's integrity and that everything about a table "prefs" is exactly ours: the table as we
/// create it, its key index and nothing else (no view, trigger, index or other shape under that name),
/// since any of those could refuse or reshape our writes. Other tables are left alone.
PreferenceStore::OpenResult PreferenceStore::CheckSchema()
{
    std::string verdict;
    int code = IntegrityVerdict(verdict);
    if (code == SQLITE_OK && verdict != "ok") {
        // A table and its index that disagree take writes they never give back: an update found through the
        // index changes a row the table calls by another key. The index can be made again from the table.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            // Only read: every value comes from the table itself, whatever its index says.
            Log::Warning("preference store " + filePath_ + " failed its integrity check (" + verdict +
                         "); reading its table as it stands");
        } else if (Execute("REINDEX") == SQLITE_OK && IntegrityVerdict(verdict) == SQLITE_OK && verdict == "ok") {
            Log::Warning("preference store " + filePath_ + " failed its integrity check; its index was rebuilt");
        } else {
            fault_ = "it failed its integrity check (" + verdict + ")";
            return OpenResult::NotAStore;
        }
    }
    if (code != SQLITE_OK) {
        return NotAStoreIf(code);
    }

    sqlite3_stmt* statement = nullptr;
    const char* query = "SELECT type, name, sql FROM sqlite_schema WHERE lower(tbl_name) = 'prefs' OR lower(name) = 'prefs'";
    code = sqlite3_prepare_v2(db_, query, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        return NotAStoreIf(code);
    }
    bool ourTable = false;
    bool foreign = false;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string type = ColumnText(statement, 0);
        const std::string name = ColumnText(statement, 1);
        const bool noSql = sqlite3_column_type(statement, 2) == SQLITE_NULL;
        if (type == "table" && name == "prefs" && Normalised(ColumnText(statement, 2)) == Normalised(kCreateTable)) {
            ourTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1" && noSql)) {
            foreign = true;
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        return NotAStoreIf(code);
    }
    if (foreign) {
        fault_ = "its prefs table (or a view, trigger or index of it) is of another shape";
        return OpenResult::NotAStore;
    }
    return ourTable ? OpenResult::Opened : OpenResult::NoTable;
}

/// NotAStore (its reason kept for the log) for SQLite's codes of a file that is no store, else Failed.
PreferenceStore::OpenResult PreferenceStore::NotAStoreIf(int code)
{
    if (!MeansNotAStore(code)) {
        return OpenResult::Failed;
    }
    fault_ = sqlite3_errstr(code);
    return OpenResult::NotAStore;
}

/// "ok", or the first problems the integrity check found. The whole check (indexes against their tables
/// too, which the quick one skips) reads every page once: a store of settings is a few pages.
int PreferenceStore::IntegrityVerdict(std::string& verdict)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(4)", -1, &statement, nullptr);
    verdict.clear();
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            verdict += (verdict.empty() ? "" : "; ") + ColumnText(statement, 0);
        }
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

PreferenceStore::OpenResult PreferenceStore::LoadCommitted(Values& into)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        return NotAStoreIf(code);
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
        return NotAStoreIf(code);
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
    const std::string aside = FileSystem::MoveAside(filePath_, "corrupt", error);
    if (error) {
        if (!toldNotSaving_) {
            Log::Error("cannot move the damaged preference store " + filePath_ + " aside: " + error.message());
        }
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

/// A FIFO, folder, socket or device where the store or its log should be is moved aside like a damaged
/// store (opening a FIFO would block the game until someone wrote to it). False when it is still there.
bool PreferenceStore::ClearTheWay()
{
    if (const std::string kind = FileSystem::NonFileKind(filePath_); !kind.empty()) {
        if (!toldNotSaving_) {
            Log::Warning("preference store " + filePath_ + " is a " + kind + ", not a file");
        }
        MoveAside();
        if (!FileSystem::NonFileKind(filePath_).empty()) {
            return false;
        }
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const std::string path = filePath_ + side;
        if (const std::string kind = FileSystem::NonFileKind(path); !kind.empty()) {
            std::error_code error;
            const std::string aside = FileSystem::MoveAside(path, "corrupt", error);
            if (error) {
                if (!toldNotSaving_) {
                    Log::Error("preference store's " + path + " is a " + kind + " that cannot be moved aside: " +
                               error.message());
                }
                return false;
            }
            Log::Warning("preference store's " + path + " was a " + kind + ", not a file; kept it as " + aside);
        }
    }
    return true;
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
    for (auto it = changes_.begin(); code == SQLITE_OK && it != changes_.end(); ++it) {
        const auto& [key, change] = *it;
        if (!change.due) {
            continue;
        }
        const std::optional<Value>& value = change.value;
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
    if (code != SQLITE_OK && message != nullptr && !toldNotSaving_) {
        Log::Warning("preference store " + filePath_ + ": " + message);
    }
    sqlite3_free(message);
    return code;
}

} // namespace engine
