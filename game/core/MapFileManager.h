#pragma once
// Turns plain records into compact JSON text and back, optionally in a hexadecimal text form, and reads
// the shipped map resources. Each record type provides ToJsonText / FromJsonText (see JsonRecord.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/JsonRecord.h"

namespace game {

class MapFileManager {
public:
    /// Resource folder of the maps, and where the development tree keeps them.
    static constexpr std::string_view kResourceFolder = "MapData/";
    static constexpr std::string_view kSaveFolder = "assets/MapData/";

    // Records
    /// The resource "MapData/<filename>" as a T; nothing when there is no such resource (silently), or
    /// when its text cannot be read as a T (with a log line naming it and the reason).
    template <class T>
    static std::optional<T> LoadResources(std::string_view filename, bool isEncode = false);
    /// Writes `obj` to "assets/MapData/<filename>.json" as plain JSON.
    template <class T>
    static bool SaveResources(const T& obj, std::string_view filename);
    /// The file at `path` as a T; nothing, with a log line, when it cannot be read or parsed.
    template <class T>
    static std::optional<T> Load(const std::string& path, bool isEncode = false);
    /// Writes `obj` as compact JSON (hexadecimal when `isEncode`), creating or replacing the file.
    template <class T>
    static bool Save(const T& obj, const std::string& path, bool isEncode = false);

    // Text
    /// The most a map file holds: the largest board in hexadecimal text is some 150 kB. A larger file is
    /// refused before it is read, so that a huge file never costs its parse.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    /// The resource's whole text, or nothing (a file over kMaxFileBytes with a log line).
    static std::optional<std::string> LoadResourceText(std::string_view filename);
    static std::optional<std::string> ReadText(const std::string& path);
    static bool WriteText(const std::string& path, std::string_view text);

    // Paths and files
    static std::string DocumentPath(std::string_view file);
    static std::string AddPath(std::string_view parentFolder, std::string_view file);
    static bool isFileExit(const std::string& fullpath);
    static bool Delete(const std::string& fullpath);

    // Hexadecimal form
    /// Every UTF-16 code unit of the UTF-8 `text` as upper-case hex, at least two digits each.
    static std::string ConvertTextToHex(std::string_view text);
    /// Consecutive pairs read as bytes (an odd last character is ignored), decoded as ASCII with bytes
    /// above 0x7F as "?". Nothing when a pair is not a base-16 number.
    static std::optional<std::string> ConverHexToText(std::string_view hex);

private:
    template <class T>
    static std::optional<T> Parse(std::string text, bool isEncode, std::string_view what);
};

// ---------------------------------------------------------------------------------------------------

template <class T>
std::optional<T> MapFileManager::Parse(std::string text, bool isEncode, std::string_view what)
{
    if (isEncode) {
        std::optional<std::string> decoded = ConverHexToText(text);
        if (!decoded) {
            engine::Log::Warning(std::string(what) + " refused: its hexadecimal text has a pair that is not a base-16 number");
            return std::nullopt;
        }
        text = std::move(*decoded);
    }
    T record{};
    std::string error;
    if (!FromJsonText(text, record, error)) {
        engine::Log::Warning(std::string(what) + " refused: " + error);
        return std::nullopt;
    }
    return record;
}

template <class T>
std::optional<T> MapFileManager::LoadResources(std::string_view filename, bool isEncode)
{
    std::optional<std::string> text = LoadResourceText(filename);
    if (!text) {
        return std::nullopt;
    }
    return Parse<T>(std::move(*text), isEncode, filename);
}

template <class T>
bool MapFileManager::SaveResources(const T& obj, std::string_view filename)
{
    return Save(obj, std::string(kSaveFolder) + std::string(filename) + ".json", false);
}

template <class T>
std::optional<T> MapFileManager::Load(const std::string& path, bool isEncode)
{
    std::optional<std::string> text = ReadText(path);
    if (!text) {
        return std::nullopt;
    }
    return Parse<T>(std::move(*text), isEncode, path);
}

template <class T>
bool MapFileManager::Save(const T& obj, const std::string& path, bool isEncode)
{
    std::string text = ToJsonText(obj);
    return WriteText(path, isEncode ? ConvertTextToHex(text) : text);
}

} // namespace game
