/*
 * Moves map text between disk, resources and a hexadecimal form for the templates in the header.
 * Loading checks the file's size first, then reads the whole text, which the header's Parse
 * decodes from hex if asked and hands to the record's JSON reader; saving runs the other way and
 * ends in WriteText. Failures come back as an empty optional or false rather than as exceptions
 * raised here. The functions share no state, so the order of calls between them does not matter.
 */
#include "game/core/MapFileManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/Application.h"

namespace game {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Digits come out lowest first, so they are collected in a buffer and copied backwards: 0xA gives
// 'A', is padded with '0' and is appended as "0A". Eight places hold any 32-bit value.
void AppendHex(std::string& out, unsigned value)
{
    // At least two digits, more for code units above 0xFF.
    char digits[8];
    int count = 0;
    do {
        digits[count++] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (count < 2) {
        digits[count++] = '0';
    }
    while (count > 0) {
        out.push_back(digits[--count]);
    }
}

/// The next code point of UTF-8 `text` from `i`; a malformed sequence reads as U+FFFD and one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // Number of continuation bytes the lead byte announces. -1 marks bytes that cannot start a
    // sequence: stray continuations, the overlong leads 0xC0 and 0xC1, and leads beyond U+10FFFF.
    const int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) {
        return U'\uFFFD';
    }
    // The mask keeps the lead's payload bits, fewer for longer sequences. For the bytes C3 A9 it
    // leaves 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t point = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        point = (point << 6) | (next & 0x3F);
    }
    // Moved only after every continuation byte has passed, so a broken sequence costs just its
    // lead and reading resumes at the byte after it.
    i += static_cast<std::size_t>(extra);
    return point;
}

} // namespace

// Text ----------------------------------------------------------------------------------------------

namespace {

/// False, with a log line naming `what`, for a file larger than any map.
bool SizeFitsAMap(const std::string& path, std::string_view what)
{
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // The error must be tested too: on failure file_size returns the largest uintmax_t, which
    // would otherwise look like a huge file.
    if (error || bytes <= MapFileManager::kMaxFileBytes) {
        return true; // a file that cannot be measured is left to the reader to report
    }
    engine::Log::Warning(std::string(what) + " refused: " + std::to_string(bytes) + " bytes, more than a map holds (" +
                         std::to_string(MapFileManager::kMaxFileBytes) + ")");
    return false;
}

} // namespace

std::optional<std::string> MapFileManager::LoadResourceText(std::string_view filename)
{
    const std::string name = std::string(kResourceFolder) + std::string(filename);
    // An empty path leaves nothing to measure, so the size check is skipped and LoadText decides
    // the result.
    if (const std::string path = engine::Resources::PathOf(name); !path.empty() && !SizeFitsAMap(path, filename)) {
        return std::nullopt;
    }
    return engine::Resources::LoadText(name);
}

std::optional<std::string> MapFileManager::ReadText(const std::string& path)
{
    if (!SizeFitsAMap(path, path)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Warning("cannot open " + path + " for reading");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        engine::Log::Warning("cannot read " + path);
        return std::nullopt;
    }
    return std::move(text).str();
}

bool MapFileManager::WriteText(const std::string& path, std::string_view text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        engine::Log::Warning("cannot open " + path + " for writing");
        return false;
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so a write that fails only at that point, as on a full
    // disk, still shows in the stream state tested next.
    file.close();
    if (!file) {
        engine::Log::Warning("cannot write " + path);
        return false;
    }
    return true;
}

// Paths and files -----------------------------------------------------------------------------------

std::string MapFileManager::DocumentPath(std::string_view file)
{
    return AddPath(engine::Application::persistentDataPath(), file);
}

std::string MapFileManager::AddPath(std::string_view parentFolder, std::string_view file)
{
    // The path operator adds a separator only where one is needed; an absolute `file` replaces the
    // parent folder.
    return (std::filesystem::path(parentFolder) / std::filesystem::path(file)).string();
}

bool MapFileManager::isFileExit(const std::string& fullpath)
{
    std::error_code error;
    return std::filesystem::is_regular_file(fullpath, error);
}

bool MapFileManager::Delete(const std::string& fullpath)
{
    std::error_code error;
    // A file that was not there is no error: the result is false and nothing is logged.
    const bool removed = std::filesystem::remove(fullpath, error);
    if (error) {
        engine::Log::Warning("cannot delete " + fullpath + ": " + error.message());
    }
    return removed;
}

// Hexadecimal form ----------------------------------------------------------------------------------

std::string MapFileManager::ConvertTextToHex(std::string_view text)
{
    std::string hex;
    hex.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = NextCodePoint(text, i);
        if (point > 0xFFFF) { // a surrogate pair in UTF-16
            // The offset's upper ten bits go into the first unit and its lower ten into the
            // second: U+1F600 has offset 0xF600 and becomes "D83DDE00".
            const char32_t offset = point - 0x10000;
            AppendHex(hex, static_cast<unsigned>(0xD800 + (offset >> 10)));
            AppendHex(hex, static_cast<unsigned>(0xDC00 + (offset & 0x3FF)));
        } else {
            AppendHex(hex, static_cast<unsigned>(point));
        }
    }
    return hex;
}

std::optional<std::string> MapFileManager::ConverHexToText(std::string_view hex)
{
    std::string text;
    text.reserve(hex.size() / 2);
    // Comparing i + 1 keeps both digits in range and turns empty input into empty text; "41"
    // becomes 4 * 16 + 1 = 65, 'A'.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        const int byte = high * 16 + low;
        text.push_back(byte > 0x7F ? '?' : static_cast<char>(byte));
    }
    return text;
}

} // namespace game
