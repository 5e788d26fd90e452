/*
 * Holds the named colours and three-tone ramps as compile-time constants, so painters can use them
 * without any set-up or initialisation order. Ramps list their tones as light, base, dark, the
 * order of Ramp's fields; painters pass the first and last to the shading pass and fill with the
 * middle one. A change here reaches every sprite that uses the name, and several names serve more
 * than one purpose.
 */
#pragma once
// The game's one palette: every painter takes its colours from here, so the art reads as one set.
#include "tools/artgen/Color.h"

namespace artgen::palette {

// Alpha 0 is what the canvas treats as empty, so this equals a default Color.
inline constexpr Color clear{0, 0, 0, 0};
// Rgb splits the number into bytes, here r 27, g 26, b 38, and sets alpha to 255 unless told
// otherwise.
inline constexpr Color outline = Rgb(0x1b1a26);   // the dark line around every shape
inline constexpr Color ink = Rgb(0x2b2838);       // interior lines
// Slightly warm, not full white; the pure 0xffffff appears in some ramps as their lit tone.
inline constexpr Color white = Rgb(0xf4f1e8);
inline constexpr Color black = Rgb(0x0e0d14);

// Sides of the battle: the player is gold, the helper green, the enemies steel with red marks.
inline constexpr Ramp player{Rgb(0xffe27a), Rgb(0xe8b23a), Rgb(0xa8681e)};
// Also the body colour of the second player's tanks, so changing it recolours both.
inline constexpr Ramp helper{Rgb(0x9be86f), Rgb(0x4fb347), Rgb(0x2a6e34)};
inline constexpr Ramp secondPlayerMark{Rgb(0xffffff), Rgb(0xe8ecf0), Rgb(0xa0a8b0)};
inline constexpr Ramp enemy{Rgb(0xd2d6dc), Rgb(0x9299a6), Rgb(0x545a6a)};
inline constexpr Ramp enemyRed{Rgb(0xff7a6a), Rgb(0xd63c3c), Rgb(0x8a1f2c)};
// The accent of the armoured tank but the whole body of the fortress tank.
inline constexpr Ramp enemyArmour{Rgb(0xb9a6e8), Rgb(0x7d64c4), Rgb(0x46367e)};
inline constexpr Ramp track{Rgb(0x5a5866), Rgb(0x3a3946), Rgb(0x24232e)};

// Terrain.
inline constexpr Ramp brick0{Rgb(0xe2885a), Rgb(0xbc5a34), Rgb(0x7c3222)};
inline constexpr Ramp brick1{Rgb(0xd8a070), Rgb(0xa8703e), Rgb(0x6a4226)};
inline constexpr Ramp brick2{Rgb(0xb8b6c4), Rgb(0x8a879c), Rgb(0x54526a)};
inline constexpr Ramp brick3{Rgb(0xe0787e), Rgb(0xa84450), Rgb(0x6a2434)};
inline constexpr Color mortar = Rgb(0xd8c8a8);
inline constexpr Color mortarDark = Rgb(0x8c7c64);
inline constexpr Ramp ice{Rgb(0xeafcff), Rgb(0xa6e2f4), Rgb(0x5ea4cc)};
inline constexpr Ramp rock{Rgb(0xb8aa98), Rgb(0x857868), Rgb(0x52483e)};
inline constexpr Ramp metal{Rgb(0xe6eaf0), Rgb(0xa8b0bc), Rgb(0x626c7c)};
inline constexpr Ramp gold{Rgb(0xfff0a0), Rgb(0xf0c040), Rgb(0xa87420)};
inline constexpr Ramp leaf{Rgb(0x8cd85a), Rgb(0x3c9a3c), Rgb(0x1e5a2e)};
inline constexpr Ramp sea{Rgb(0x6cc4f0), Rgb(0x2e7cc8), Rgb(0x1c4a8c)};
inline constexpr Ramp lava{Rgb(0xffd25a), Rgb(0xf0642a), Rgb(0x9a2424)};
inline constexpr Ramp snow{Rgb(0xffffff), Rgb(0xe4ecf4), Rgb(0xb4c4d8)};
inline constexpr Ramp sand{Rgb(0xf4e0a8), Rgb(0xdcc07c), Rgb(0xa88c54)};
inline constexpr Ramp road{Rgb(0x8a8690), Rgb(0x686470), Rgb(0x48444e)};
inline constexpr Color fog = Rgb(0xe8eef4);
// A single colour, because the puff painter derives its lit and shadowed tones by shading 30
// percent each way: the red channel 106 becomes 151 and 74.
inline constexpr Color smoke = Rgb(0x6a6670);

// Effects and items.
inline constexpr Color fire0 = Rgb(0xfff6c0);
inline constexpr Color fire1 = Rgb(0xffd040);
inline constexpr Color fire2 = Rgb(0xf07020);
inline constexpr Color fire3 = Rgb(0xb02a20);
// The shield ring lowers the alpha of these tones itself, so they are stored opaque.
inline constexpr Ramp shield{Rgb(0xc8f4ff), Rgb(0x58c8f0), Rgb(0x2a78c0)};
inline constexpr Ramp radiation{Rgb(0xf4ff80), Rgb(0xc8e030), Rgb(0x6a8a18)};
inline constexpr Ramp heart{Rgb(0xff98a8), Rgb(0xe83c5a), Rgb(0x8c1c3a)};
inline constexpr Ramp cyan{Rgb(0xa8f0ff), Rgb(0x40b8e0), Rgb(0x206890)};
inline constexpr Ramp purple{Rgb(0xe0b0ff), Rgb(0xa060e0), Rgb(0x5a2c90)};

// Menus: warm dark-blue panels with gold trim.
inline constexpr Ramp panel{Rgb(0x4a5a8a), Rgb(0x2e3a62), Rgb(0x1c2442)};
inline constexpr Ramp panelTrim{Rgb(0xffe8a0), Rgb(0xd8a848), Rgb(0x8a6028)};
inline constexpr Ramp button{Rgb(0x7ad0ff), Rgb(0x3a8ee0), Rgb(0x1e4e9a)};
inline constexpr Ramp buttonRed{Rgb(0xff9a80), Rgb(0xe04a3a), Rgb(0x8a2226)};
inline constexpr Ramp buttonGreen{Rgb(0xa8f080), Rgb(0x4ab84a), Rgb(0x246a30)};
inline constexpr Ramp grey{Rgb(0xc8c8d0), Rgb(0x8c8c98), Rgb(0x50505c)};
inline constexpr Ramp landPaper{Rgb(0xffffff), Rgb(0xeeeeea), Rgb(0xc4c4c0)};

} // namespace artgen::palette
