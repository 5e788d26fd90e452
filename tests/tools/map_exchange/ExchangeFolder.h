#pragma once
// A source tree's assets folder of the test's own, with older maps in its "exchange/" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/map_exchange/lib/LegacyMap.h"

namespace exchange_test {

class ExchangeFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets = std::filesystem::temp_directory_path() /
                 ("map-exchange-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "exchange");
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    void WriteLegacy(const std::string& name, const std::string& text) const
    {
        std::ofstream(assets / "exchange" / name, std::ios::binary) << text;
    }

    /// A sound 26 x 26 map in the older format: the base bottom centre, spawns as the campaign has them.
    static mapexchange::LegacyMap CampaignLike()
    {
        mapexchange::LegacyMap map(26);
        map.locations = {{{16, 0}, {32, 0}, {0, 48}, {24, 48}, {48, 48}, {12, 1}}};
        for (int x = 11; x <= 14; ++x) {
            for (int y = 0; y <= 3; ++y) {
                const bool base = x >= 12 && x <= 13 && y >= 1 && y <= 2;
                map.Set(base ? map.underGround : map.ground, x, y, base ? 8 : 1);
            }
        }
        map.Set(map.ground, 5, 10, 13);
        // Bricks across the lane from the enemy spawn above the base, as every campaign map has.
        map.Set(map.ground, 12, 20, 1);
        map.Set(map.ground, 13, 20, 1);
        map.Set(map.sky, 20, 20, 4);
        map.Set(map.underGround, 3, 3, 7);
        return map;
    }

    std::filesystem::path assets;
};

} // namespace exchange_test
