#include "game/progress/AndroidPListConvertor.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/GameConfig.h"

namespace game {

namespace {

// The earlier edition wrote a few dozen keys; anything far larger is not its file.
constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// A decimal 32-bit integer with optional surrounding blanks and sign; nothing else ("12.5", "1e3", "").
bool ParseInt32(std::string_view text, int& out)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) {
            return false;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

/// An integer node as a 32-bit value; the reader keeps every integer as 64 bits, negatives as two's complement.
bool IntegerOfNode(plist_t node, int& out)
{
    uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    const auto value = static_cast<int64_t>(raw);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool IntegerOfText(plist_t node, int& out)
{
    char* text = nullptr;
    plist_get_string_val(node, &text);
    if (!text) {
        return false;
    }
    const bool parsed = ParseInt32(text, out);
    std::free(text); // the reader hands out malloc'ed copies
    return parsed;
}

} // namespace

// ---- PListLoader ----------------------------------------------------------------------------------

AndroidPListConvertor::PListLoader::~PListLoader()
{
    Clear();
}

void AndroidPListConvertor::PListLoader::Clear()
{
    if (plistData) {
        plist_free(static_cast<plist_t>(plistData));
        plistData = nullptr;
    }
}

bool AndroidPListConvertor::PListLoader::LoadPlist(const std::string& dataPath)
{
    Clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(dataPath, error)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(dataPath, error);
    if (error || size > kMaxFileBytes) {
        engine::Log::Warning("Legacy preferences not read (size): " + dataPath);
        return false;
    }
    std::ifstream file(dataPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        engine::Log::Warning("Legacy preferences not readable: " + dataPath);
        return false;
    }

    plist_t root = nullptr;
    if (!bytes.empty()) {
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    }
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        engine::Log::Warning("Legacy preferences are not a dictionary property list: " + dataPath);
        if (root) {
            plist_free(root);
        }
        return false;
    }
    plistData = root;
    return true;
}

bool AndroidPListConvertor::PListLoader::ValueExist(std::string_view key) const
{
    if (!plistData) {
        return false;
    }
    const std::string name(key); // the reader wants a terminated key
    return plist_dict_get_item(static_cast<plist_t>(plistData), name.c_str()) != nullptr;
}

int AndroidPListConvertor::PListLoader::GetValue(std::string_view key) const
{
    if (!plistData) {
        return 0;
    }
    const std::string name(key);
    plist_t node = plist_dict_get_item(static_cast<plist_t>(plistData), name.c_str());
    if (!node) {
        return 0;
    }
    int value = 0;
    switch (plist_get_node_type(node)) {
    case PLIST_UINT: return IntegerOfNode(node, value) ? value : 0;
    case PLIST_STRING: return IntegerOfText(node, value) ? value : 0;
    default: return 0; // reals, booleans, dates, data and containers are no integers
    }
}

// ---- The legacy file ------------------------------------------------------------------------------

std::string AndroidPListConvertor::datapath()
{
    // Built on each call: the data folder is chosen at start-up (and by tests), after static set-up.
    const std::string& package = GameConfig::packageIdentifier();
    return engine::Application::persistentDataPath() + "/files/Library/Preferences/" + package + ".plist";
}

bool AndroidPListConvertor::HasOldData()
{
    std::error_code error;
    return std::filesystem::exists(datapath(), error);
}

void AndroidPListConvertor::RemoveOldData()
{
    std::error_code error;
    const std::string path = datapath();
    if (!std::filesystem::remove(path, error) && error) {
        engine::Log::Warning("Legacy preferences could not be deleted: " + path + " (" + error.message() + ")");
    }
}

std::unique_ptr<AndroidPListConvertor::PListLoader> AndroidPListConvertor::StartLoad()
{
    auto loader = std::make_unique<PListLoader>();
    if (!loader->LoadPlist(datapath())) {
        return nullptr;
    }
    return loader;
}

} // namespace game
