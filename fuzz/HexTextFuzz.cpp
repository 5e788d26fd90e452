// The hexadecimal text form of stored records: decoding arbitrary text, and the text form of arbitrary
// (possibly broken) UTF-8 decoding back to itself where it is plain ASCII.
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"
#include "game/core/JsonRecord.h"
#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"

namespace fuzz {

namespace {

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace

int HexTextInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::optional<std::string> decoded = game::MapFileManager::ConverHexToText(input);
    if (decoded) {
        FUZZ_CHECK(decoded->size() == size / 2);
        FUZZ_CHECK(IsAscii(*decoded));
        // What the game does next with a decoded map.
        game::MapData map;
        std::string error;
        if (game::FromJsonText(*decoded, map, error)) {
            (void)map.FindFault();
        }
    }

    // Units above 0xFF take three or four digits in this form, so only plain ASCII comes back whole.
    const std::string hex = game::MapFileManager::ConvertTextToHex(input);
    if (IsAscii(input)) {
        const std::optional<std::string> back = game::MapFileManager::ConverHexToText(hex);
        FUZZ_CHECK(back && *back == input);
    }
    return 0;
}

} // namespace fuzz
