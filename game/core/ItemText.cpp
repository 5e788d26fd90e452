/*
 * Finds the fixed texts of an item code. Row n of the table holds code n + 1, and each row lists
 * English, traditional and simplified Chinese, the order `In` indexes, so neither order can change
 * alone.
 */
#include "game/core/ItemText.h"

namespace game {

namespace {

// By item code - 1: coin, level up, shield, repair, radiation bomb, extra life, helper, time stop.
constexpr std::array<ItemText, ItemText::kCodes> kTexts{{
    {{"Coin", "硬幣", "硬币"}, {"One more coin to spend in the shop", "多一枚硬幣，可在商店使用", "多一枚硬币，可在商店使用"}},
    {{"Level Up", "升級", "升级"}, {"Your tank goes up a level", "你的坦克升一級", "你的坦克升一级"}},
    {{"Shield", "護盾", "护盾"}, {"No harm for 15 s, and faster", "15秒不受傷害，速度更快", "15秒不受伤害，速度更快"}},
    {{"Repair", "修復", "修复"}, {"The base's wall turns to rock for 15 s", "基地圍牆變成岩石15秒", "基地围墙变成岩石15秒"}},
    {{"Radiation Bomb", "輻射彈", "辐射弹"}, {"Every enemy on the field loses a level", "場上每個敵人降一級", "场上每个敌人降一级"}},
    {{"Extra Life", "加一命", "加一命"}, {"One more tank to play", "多一輛坦克", "多一辆坦克"}},
    {{"Helper", "助手", "助手"}, {"A friendly tank joins with three lives", "友軍坦克加入，有三條命", "友军坦克加入，有三条命"}},
    {{"Time Stop", "時間停止", "时间停止"}, {"Every enemy stands still for 15 s", "所有敵人停住15秒", "所有敌人停住15秒"}},
}};

} // namespace

const ItemText& ItemText::Of(int code)
{
    // Code 8 reads row 7; 0, 9 and -1 read row 0. The range is tested before the cast, which would
    // turn a negative number into a huge index.
    return kTexts[code >= 1 && code <= kCodes ? static_cast<std::size_t>(code - 1) : 0];
}

} // namespace game
