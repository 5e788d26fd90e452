#pragma once
// The captions of a two-state option, in the three languages: each shows the state in force.
#include <array>
#include <string_view>

namespace game {

struct SwitchCaption {
    std::array<std::string_view, 3> on;
    std::array<std::string_view, 3> off;

    /// The caption of `state` in `language` (any other language: English).
    constexpr std::string_view For(bool state, int language) const
    {
        const auto& texts = state ? on : off;
        return texts[language >= 0 && language < 3 ? static_cast<std::size_t>(language) : 0];
    }
};

inline constexpr SwitchCaption kSoundSwitch{{"Sound On", "音效打開", "音效打开"},
                                            {"Sound Off", "音效關閉", "音效关闭"}};
inline constexpr SwitchCaption kMusicSwitch{{"Music On", "音樂打開", "音乐打开"},
                                            {"Music Off", "音樂關閉", "音乐关闭"}};
inline constexpr SwitchCaption kScreenShakeSwitch{{"Screen Shake On", "畫面震動打開", "画面震动打开"},
                                                  {"Screen Shake Off", "畫面震動關閉", "画面震动关闭"}};
inline constexpr SwitchCaption kTwoPlayersSwitch{{"2 Players : On", "雙人遊戲 : 開", "双人游戏 : 开"},
                                                 {"2 Players : Off", "雙人遊戲 : 關", "双人游戏 : 关"}};

} // namespace game
