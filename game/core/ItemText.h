#pragma once
// What each power-up is called and does, in the three languages: shown under the shop's rows, over the
// stock buttons, and above a tank that picks one up.
#include <array>
#include <string_view>

namespace game {

struct ItemText {
    std::array<std::string_view, 3> name;
    std::array<std::string_view, 3> line;

    static constexpr int kCodes = 8;
    /// The texts of item code 1 (coin) to 8 (time stop); any other code: the coin's.
    static const ItemText& Of(int code);
    /// `texts[language]`, English for any language but the two Chinese ones.
    static std::string_view In(const std::array<std::string_view, 3>& texts, int language)
    {
        return texts[language >= 0 && language < 3 ? static_cast<std::size_t>(language) : 0];
    }
};

} // namespace game
