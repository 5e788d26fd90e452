#pragma once
// The UI's language, by name: "English", "Chinese-T" (traditional) or "Chinese-S" (simplified).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// One language for the whole UI. Labels given a text per language follow it by themselves; anything
/// else that shows language-dependent text listens for the change.
class Localization {
public:
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kChineseTraditional = "Chinese-T";
    static constexpr std::string_view kChineseSimplified = "Chinese-S";

    // Language
    static const std::string& language();
    /// An unknown name is logged and taken as "English". Listeners hear only real changes.
    static void SetLanguage(std::string_view name);
    /// 0 English, 1 traditional Chinese, 2 simplified Chinese.
    static int languageIndex();

    // Change notification
    using Listener = std::function<void()>;
    /// Returns an id for RemoveListener. Listeners run in the order added, inside SetLanguage.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace engine
