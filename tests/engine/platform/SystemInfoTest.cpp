// What the machine says of itself: a stable device name and the player's language from the locale.
#include <gtest/gtest.h>
#include <cctype>

#include "engine/platform/PlatformTestSupport.h"
#include "engine/platform/SystemInfo.h"

using engine::SystemInfo;
using engine::SystemLanguage;

// Checks the language and device name that SystemInfo reports. Locale strings are first handed
// straight to the parser, then reach it through four environment variables, and the device name is
// compared with the machine's own id files. The device name test accepts either outcome, since the
// expected value is worked out from whatever id the machine holds.
TEST(SystemInfoTest, LanguageOfLocale)
{
    // An encoding after the dot or a modifier after the @ changes nothing. For Chinese a script
    // tag outranks the region: zh_HK is Traditional, but zh-Hans-HK is Simplified. The language
    // part has to match whole, so zhx is not Chinese.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"en_US.UTF-8", SystemLanguage::English},   {"en", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},    {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},       {"POSIX", SystemLanguage::English},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO.Big5", SystemLanguage::ChineseTraditional},  {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},  {"zh_hant_hk@stroke", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB18030", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_Hans", SystemLanguage::ChineseSimplified},      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},            {"zh.UTF-8", SystemLanguage::Chinese},
        {"fr_FR.UTF-8", SystemLanguage::Other},     {"ja_JP", SystemLanguage::Other},
        {"zhx", SystemLanguage::Other},             {"", SystemLanguage::Other},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(SystemInfo::LanguageOfLocale(locale), expected) << locale;
    }
}

TEST(SystemInfoTest, SystemLanguageTakesTheFirstSetVariable)
{
    struct Case {
        std::optional<std::string> language, all, messages, lang;
        SystemLanguage expected;
    };
    // Rows run from the strongest variable to the weakest. LANGUAGE may be a colon list whose
    // first non-empty entry counts, so ":zh_CN:en" gives Simplified. A variable set to nothing is
    // passed over like an unset one, and with all four unset the answer is English.
    const std::vector<Case> cases = {
        {"zh_TW:en_US", "fr_FR", "de_DE", "ja_JP", SystemLanguage::ChineseTraditional},
        {":zh_CN:en", std::nullopt, std::nullopt, "fr_FR", SystemLanguage::ChineseSimplified},
        {std::string(), "zh_HK.UTF-8", "en_US", "en_US", SystemLanguage::ChineseTraditional},
        {std::nullopt, std::string(), "zh", "en_US", SystemLanguage::Chinese},
        {std::nullopt, std::nullopt, std::nullopt, "fr_FR.UTF-8", SystemLanguage::Other},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        platform_test::ScopedEnvironment environment;
        environment.Set("LANGUAGE", c.language);
        environment.Set("LC_ALL", c.all);
        environment.Set("LC_MESSAGES", c.messages);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(SystemInfo::systemLanguage(), c.expected)
            << c.language.value_or("-") << " " << c.all.value_or("-") << " " << c.lang.value_or("-");
    }
}

TEST(SystemInfoTest, DeviceNameComesFromTheMachineId)
{
    std::string id;
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        id = platform_test::ReadFile(file);
        // An id under 12 characters is passed over for the next file, but a short one from the
        // last file stays in the variable, so the length is tested again below.
        if (id.size() >= 12) {
            break;
        }
    }
    if (id.size() >= 12) {
        EXPECT_EQ(SystemInfo::deviceName(), "PC-" + id.substr(0, 12));
    } else {
        EXPECT_EQ(SystemInfo::deviceName(), "<unknown>");
    }
    const std::string& model = SystemInfo::deviceModel();
    ASSERT_FALSE(model.empty());
    // The cast matters because isspace is undefined for negative char values; front and back need
    // the non-empty check above.
    EXPECT_FALSE(std::isspace(static_cast<unsigned char>(model.front())) ||
                 std::isspace(static_cast<unsigned char>(model.back())))
        << "[" << model << "]";
}
