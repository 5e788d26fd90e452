// The UI language by name, and its change notification.
#include "engine/ui/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Localization;

// The language and the listener list belong to Localization's static calls, not to an object built
// per test, so both would carry over into the next test unless the fixture puts them back.
class LocalizationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Listeners go before the language is reset. Their lambdas hold references to locals of a
        // test body that has already returned, so a notice sent by the reset would write to dead
        // variables. An id may already have been removed by the test itself.
        for (int id : ids) {
            Localization::RemoveListener(id);
        }
        Localization::SetLanguage(Localization::kEnglish);
    }
    std::vector<int> ids;
};

TEST_F(LocalizationTest, NamesMapToIndicesAndUnknownNamesFallBackToEnglish)
{
    // "Klingon" follows a Chinese entry, so index 0 there shows a real fall back, not the old
    // language staying.
    const std::pair<std::string, int> cases[] = {
        {"Chinese-T", 1}, {"Chinese-S", 2}, {"English", 0}, {"Chinese-S", 2}, {"Klingon", 0}, {"", 0}};
    for (const auto& [name, index] : cases) {
        Localization::SetLanguage(name);
        EXPECT_EQ(Localization::languageIndex(), index) << name;
        EXPECT_EQ(Localization::language(), index == 0 ? "English" : name);
    }
}

TEST_F(LocalizationTest, ListenersHearRealChangesOnlyAndMayRemoveEachOther)
{
    int first = 0;
    int second = 0;
    int secondId = 0;
    ids.push_back(Localization::AddListener([&] {
        ++first;
        Localization::RemoveListener(secondId); // the second's owner goes away
    }));
    secondId = Localization::AddListener([&] { ++second; });
    ids.push_back(secondId);

    Localization::SetLanguage("English"); // no change: nobody is told
    EXPECT_EQ(first, 0);
    Localization::SetLanguage("Chinese-S");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a listener removed during the notice is not called";
    EXPECT_EQ(Localization::language(), "Chinese-S") << "listeners see the new language";
}

} // namespace
