/*
 * Describes the machine to the game: a device name, a model name and the player's language. The
 * two names are read from system files on first use and then kept for the life of the process,
 * while the language is worked out from the environment at each call. Language detection picks one
 * locale string, then reduces it to lower-case parts that are matched against language, script and
 * region tags.
 */
#include "engine/platform/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

std::string Trimmed(std::string_view text)
{
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Keeps empty parts: "a::b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element, which LanguageOfLocale relies on when it reads
// parts[0].
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

/// The first 12 hex digits of a machine id file, or empty when the file is missing or too short.
std::string MachineIdPrefix(const std::string& path)
{
    auto contents = FileSystem::ReadWhole(path);
    if (!contents) {
        return {};
    }
    std::string id = Lowered(Trimmed(*contents));
    // The length is tested first, so that begin() + 12 stays inside the string.
    if (id.size() < 12 || !std::all_of(id.begin(), id.begin() + 12,
                                       [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        return {};
    }
    return id.substr(0, 12);
}

} // namespace

const std::string& SystemInfo::deviceName()
{
    static const std::string name = [] {
        // The second path is tried when the first is missing or does not start with 12 hex digits.
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            if (std::string prefix = MachineIdPrefix(path); !prefix.empty()) {
                return "PC-" + prefix;
            }
        }
        return std::string("<unknown>");
    }();
    return name;
}

const std::string& SystemInfo::deviceModel()
{
    static const std::string model = [] {
        auto product = FileSystem::ReadWhole("/sys/class/dmi/id/product_name");
        std::string trimmed = product ? Trimmed(*product) : std::string();
        return trimmed.empty() ? std::string("PC") : trimmed;
    }();
    return model;
}

// Read on every call, not cached: the locale is the environment's, and tests change it.
SystemLanguage SystemInfo::systemLanguage()
{
    if (const char* language = std::getenv("LANGUAGE")) {
        // A priority list such as "zh_TW:en": the first entry names the language.
        for (const std::string& entry : Split(language, ':')) {
            // Empty entries are skipped, so ":en" yields "en". If no entry is left, the locale
            // variables below decide.
            if (!entry.empty()) {
                return LanguageOfLocale(entry);
            }
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, and the search goes on to the next
        // name.
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return LanguageOfLocale(value);
        }
    }
    return LanguageOfLocale("C"); // no locale at all is the C locale
}

SystemLanguage SystemInfo::LanguageOfLocale(const std::string& locale)
{
    // "zh_TW.UTF-8@euro" -> "zh_tw"; "zh-Hant-HK" -> "zh_hant_hk".
    std::string name = Lowered(Trimmed(locale.substr(0, locale.find_first_of(".@"))));
    std::replace(name.begin(), name.end(), '-', '_');
    // The encoding is already cut off here, so "C.UTF-8" arrives as "c" and matches.
    if (name == "c" || name == "posix") {
        return SystemLanguage::English;
    }
    std::vector<std::string> parts = Split(name, '_');
    if (parts[0] == "en") {
        return SystemLanguage::English;
    }
    if (parts[0] != "zh") {
        return SystemLanguage::Other;
    }
    // A script subtag decides before a region: zh_Hans_HK is simplified script used in Hong Kong.
    auto has = [&parts](std::initializer_list<const char*> tags) {
        // Starts after the language part, and looks at every later part, so a tag is found
        // wherever it stands: "zh_hant_hk" matches "hant" in second place.
        return std::any_of(parts.begin() + 1, parts.end(), [&tags](const std::string& part) {
            return std::find(tags.begin(), tags.end(), part) != tags.end();
        });
    };
    if (has({"hant"})) {
        return SystemLanguage::ChineseTraditional;
    }
    if (has({"hans"})) {
        return SystemLanguage::ChineseSimplified;
    }
    if (has({"tw", "hk", "mo"})) {
        return SystemLanguage::ChineseTraditional;
    }
    if (has({"cn", "sg"})) {
        return SystemLanguage::ChineseSimplified;
    }
    // Chinese with no tag that settles the script, such as plain "zh".
    return SystemLanguage::Chinese;
}

} // namespace engine
