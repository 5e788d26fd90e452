#pragma once
// The main scene's texts: one line in English, traditional and simplified Chinese, picked by the
// settings' language code (English for any code the game does not know).
#include <string_view>

namespace game {

struct MainText {
    std::string_view english;
    std::string_view chineseT;
    std::string_view chineseS;

    /// The text for language code `language` (0 English, 1 traditional, 2 simplified Chinese).
    constexpr std::string_view In(int language) const
    {
        return language == 1 ? chineseT : language == 2 ? chineseS : english;
    }
};

} // namespace game
