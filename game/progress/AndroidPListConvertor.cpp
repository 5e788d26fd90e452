#include "game/progress/AndroidPListConvertor.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/core/GameConfig.h"

namespace game {

namespace {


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
/// With the top bit set the 64 bits are either a negative number or an unsigned one past 2^63; only the
/// reader's own text of the node tells which.
bool IsNegativeNode(plist_t node)
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const bool negative = xml && std::string_view(xml, length).find("<integer>-") != std::string_view::npos;
    std::free(xml);
    return negative;
}

bool IntegerOfNode(plist_t node, int& out)
{
    uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    const auto value = static_cast<int64_t>(raw);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    if (value < 0 && !IsNegativeNode(node)) {
        return false; // 2^64 - 250 is no -250
    }
    out = static_cast<int>(value);
    return true;
}

/// The text as stored, by pointer and length: a copy would stop at a NUL inside (and the reader's copying
/// call asserts on one).
bool IntegerOfText(plist_t node, int& out)
{
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text) {
        return false;
    }
    const std::string_view stored(text, static_cast<size_t>(length));
    return stored.find('\0') == std::string_view::npos && ParseInt32(stored, out);
}

/// Big-endian unsigned of `width` bytes at `at`; false past the end.
bool ReadBigEndian(std::string_view bytes, uint64_t at, uint64_t width, uint64_t& out)
{
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) {
        return false;
    }
    out = 0;
    for (uint64_t i = 0; i < width; ++i) {
        out = out << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return true;
}

/// Where object `ref` of a binary property list starts.
bool ObjectAt(std::string_view bytes, uint64_t ref, uint64_t& at)
{
    const uint64_t trailer = bytes.size() - 32;
    const uint64_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    uint64_t count = 0;
    uint64_t table = 0;
    if (!ReadBigEndian(bytes, trailer + 8, 8, count) || !ReadBigEndian(bytes, trailer + 24, 8, table) || ref >= count ||
        offsetSize == 0 || ref > bytes.size() / offsetSize) {
        return false;
    }
    return ReadBigEndian(bytes, table + ref * offsetSize, offsetSize, at) && at < bytes.size();
}

/// An object's kind (the marker's high half), its length and where its contents start.
bool ObjectHeader(std::string_view bytes, uint64_t at, int& type, uint64_t& length, uint64_t& body)
{
    const auto marker = static_cast<unsigned char>(bytes[at]);
    type = marker >> 4;
    length = marker & 15u;
    body = at + 1;
    if (length != 15) {
        return true;
    }
    if (body >= bytes.size() || (static_cast<unsigned char>(bytes[body]) >> 4) != 1) {
        return false;
    }
    const uint64_t width = uint64_t{1} << (static_cast<unsigned char>(bytes[body]) & 15u);
    if (!ReadBigEndian(bytes, body + 1, width, length)) {
        return false;
    }
    body += 1 + width;
    return true;
}

/// A text object (ASCII or UTF-16) as ASCII, and whether a NUL is inside; false for other objects.
bool TextObject(std::string_view bytes, uint64_t ref, std::string& text, bool& hasNul)
{
    uint64_t at = 0;
    uint64_t length = 0;
    uint64_t body = 0;
    int type = 0;
    if (!ObjectAt(bytes, ref, at) || !ObjectHeader(bytes, at, type, length, body)) {
        return false;
    }
    const uint64_t unit = type == 0x5 ? 1 : type == 0x6 ? 2 : 0;
    if (unit == 0 || body > bytes.size() || length > (bytes.size() - body) / unit) {
        return false;
    }
    for (uint64_t i = 0; i < length; ++i) {
        uint64_t c = 0;
        ReadBigEndian(bytes, body + i * unit, unit, c);
        hasNul = hasNul || c == 0;
        text += c < 128 ? static_cast<char>(c) : '?';
    }
    return true;
}

/// The keys of the top dictionary of a binary property list whose value is a text with a NUL inside.
/// The reader cuts an ASCII text at its first NUL ("250\0x" comes back as "250"), so only the bytes of
/// the file tell. Anything malformed is skipped: the reader has accepted the file, this only looks for NULs.
std::vector<std::string> KeysOfTextsWithNul(std::string_view bytes)
{
    std::vector<std::string> keys;
    if (bytes.size() < 8 + 32 || bytes.substr(0, 8) != "bplist00") {
        return keys;
    }
    const uint64_t trailer = bytes.size() - 32;
    const uint64_t refSize = static_cast<unsigned char>(bytes[trailer + 7]);
    uint64_t top = 0;
    uint64_t at = 0;
    uint64_t entries = 0;
    uint64_t body = 0;
    int type = 0;
    if (!ReadBigEndian(bytes, trailer + 16, 8, top) || !ObjectAt(bytes, top, at) ||
        !ObjectHeader(bytes, at, type, entries, body) || type != 0xD || refSize == 0 || refSize > 8 ||
        body > bytes.size() || entries > (bytes.size() - body) / (2 * refSize)) {
        return keys;
    }
    for (uint64_t i = 0; i < entries; ++i) {
        uint64_t keyRef = 0;
        uint64_t valueRef = 0;
        std::string key;
        std::string value;
        bool keyNul = false;
        bool valueNul = false;
        if (ReadBigEndian(bytes, body + i * refSize, refSize, keyRef) &&
            ReadBigEndian(bytes, body + (entries + i) * refSize, refSize, valueRef) &&
            TextObject(bytes, keyRef, key, keyNul) && !keyNul && TextObject(bytes, valueRef, value, valueNul) && valueNul) {
            keys.push_back(key);
        }
    }
    return keys;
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
    textsWithNul.clear();
}

bool AndroidPListConvertor::PListLoader::LoadPlist(const std::string& dataPath)
{
    Clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(dataPath, error)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(dataPath, error);
    if (error || size > kLargestReadBytes) {
        engine::Log::Warning("Legacy preferences not read: " + dataPath + " is larger than " +
                             std::to_string(kLargestReadBytes) + " bytes");
        return false;
    }
    std::ifstream file(dataPath, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (file.bad()) {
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
    textsWithNul = KeysOfTextsWithNul(bytes);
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
    case PLIST_STRING: return !HasNulText(key) && IntegerOfText(node, value) ? value : 0;
    default: return 0; // reals, booleans, dates, data and containers are no integers
    }
}

bool AndroidPListConvertor::PListLoader::HasNulText(std::string_view key) const
{
    return std::find(textsWithNul.begin(), textsWithNul.end(), key) != textsWithNul.end();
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
    return std::filesystem::is_regular_file(datapath(), error);
}

bool AndroidPListConvertor::IsOldDataOversized()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(datapath(), error);
    return !error && size > kLargestReadBytes;
}

void AndroidPListConvertor::RemoveOldData()
{
    std::error_code error;
    const std::string path = datapath();
    if (!HasOldData()) {
        return; // a folder of that name is not the earlier edition's file
    }
    if (!std::filesystem::remove(path, error) && error) {
        engine::Log::Warning("Legacy preferences could not be deleted: " + path + " (" + error.message() + ")");
    }
}

void AndroidPListConvertor::MoveOldDataAside()
{
    const std::string path = datapath();
    if (!HasOldData()) {
        return;
    }
    std::error_code error;
    const std::string aside = engine::FileSystem::MoveAside(path, "unreadable", error);
    if (error) {
        engine::Log::Warning("The earlier progress file could not be read nor moved aside: " + path + " (" +
                             error.message() + ")");
        return;
    }
    engine::Log::Warning("The earlier progress file could not be read; it is kept as " + aside);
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
