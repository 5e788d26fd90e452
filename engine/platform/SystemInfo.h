#pragma once
// What the machine says of itself.
#include <string>

namespace engine {

enum class SystemLanguage { English, ChineseTraditional, ChineseSimplified, Chinese, Other };

class SystemInfo {
public:
    /// The machine's name for the game: "PC-" and the first 12 digits of /etc/machine-id (not the host
    /// name, which users change), so it stays the same on one machine. "<unknown>" without a machine id.
    static const std::string& deviceName();
    /// The hardware model as the system reports it (DMI product name), or "PC".
    static const std::string& deviceModel();
    /// From LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order (first non-empty; LANGUAGE may list several).
    /// zh_TW, zh_HK, zh_Hant: traditional; zh_CN, zh_SG, zh_Hans: simplified; plain zh: Chinese.
    static SystemLanguage systemLanguage();
    /// The same rule on a given locale text (tests).
    static SystemLanguage LanguageOfLocale(const std::string& locale);
};

} // namespace engine
