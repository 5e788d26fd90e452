// The contact sheet names each map's land and pattern from the title line the generator writes.
#include <gtest/gtest.h>

#include "tools/map_exchange/ContactSheet.h"

TEST(ContactSheet, CaptionsComeFromTheOlderFilesTitleLine)
{
    struct Case { const char* text; const char* caption; };
    const Case cases[] = {
        {"# Map-00023-0: land 2 River Crossing, area 3, pattern maze, seed 5\nsize 26\n", "River Crossing, maze"},
        {"# Map-00130-0: land 13 Last Stand, area 0, pattern long walls, seed 9", "Last Stand, long walls"},
        {"# a map drawn by hand\nsize 26\n", ""},
        {"size 26\n# Map-00023-0: land 2 River Crossing, area 3, pattern maze, seed 5\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapexchange::ContactSheet::Caption(c.text), c.caption) << c.text;
    }
}
