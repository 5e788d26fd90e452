/*
 * Packs a board into text that fits in a link, and reads it back. Encode runs Payload, Deflate and
 * ToBase64 and puts a version byte and a checksum before the packed bytes; Decode goes back
 * through Trimmed, FromBase64, Inflate and MapOf. Writer and reader must change together, since
 * each reader assumes its writer's exact byte order. Decode stops at the first failed check with a
 * refusal and a detail, so each later step sees only input that passed the earlier ones.
 */
#include "game/editor/ShareCode.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/battlefield/CampaignRules.h"
#include "game/core/MapCore.h"
#include "game/main_scene/MainText.h"

namespace game {

namespace {

using Bytes = std::vector<uint8_t>;

// A character's position is its 6-bit value, so reordering the string would break existing codes.
// The last two, - and _, need no escaping in a URL.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kLinkMark = "#map=";
constexpr std::size_t kHeader = 5; // version, CRC-32
/// The largest board's payload: size, six blocks, three layers.
constexpr std::size_t kLargestPayload = 1 + 12 + 3 * MapData::kMaxBoardSize * MapData::kMaxBoardSize;

// Emits six bits per character, highest first, without = padding. The single byte 0xFF gives 63,
// "_", and leaves two bits, which are shifted up to 110000 = 48, "w": the text is "_w".
std::string ToBase64(const Bytes& bytes)
{
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (uint8_t byte : bytes) {
        // Bits already written stay above `count` and drop off the top of the word in time; the
        // mask with 63 keeps them out of the output.
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += kAlphabet[(bits >> count) & 63];
        }
    }
    if (count > 0) {
        text += kAlphabet[(bits << (6 - count)) & 63];
    }
    return text;
}

// Reverses ToBase64. Leftover bits short of a byte are dropped: "_w" holds 12 bits, giving 0xFF
// and four bits of filling. One character outside the alphabet, even a space or line break in the
// middle, refuses the whole text.
std::optional<Bytes> FromBase64(std::string_view text)
{
    Bytes bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

uint32_t Checksum(const uint8_t* data, std::size_t size)
{
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

std::optional<Bytes> Deflate(const Bytes& payload)
{
    z_stream stream{};
    // Negative window bits ask zlib for a raw stream with no header or checksum of its own;
    // Inflate must pass the same -15.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound gives the worst-case size, so a single call with Z_FINISH can complete the
    // stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(payload.size())));
    stream.next_in = const_cast<Bytef*>(payload.data());
    stream.avail_in = static_cast<uInt>(payload.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? std::optional<Bytes>(std::move(out)) : std::nullopt;
}

/// The inflated stream, or nothing when it is not one whole stream of at most kLargestPayload bytes.
std::optional<Bytes> Inflate(const uint8_t* data, std::size_t size)
{
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) {
        return std::nullopt;
    }
    // One byte more than the limit, so that an oversized stream shows itself: it either fills the
    // buffer without reaching its end or ends at kLargestPayload + 1, and both are refused. Output
    // memory stays bounded whatever the input claims.
    Bytes out(kLargestPayload + 1);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    // Input left over after the stream's end also refuses it, so nothing can be appended to the
    // packed bytes.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && stream.total_out <= kLargestPayload;
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return whole ? std::optional<Bytes>(std::move(out)) : std::nullopt;
}

/// A ground code in one byte: the kind below, a brick's kept quarters above. Nothing for a code that has
/// other bits.
std::optional<uint8_t> GroundByte(int code)
{
    const int kind = code & MapCore::ELEMENT_MASK;
    const int quarters = code & MapCore::ELEMENT_PARAMETER;
    // The kind gets only the low four bits of the byte, so a kind above 15 would run into the
    // quarters.
    if (code < 0 || kind > 15 || (code & ~(MapCore::ELEMENT_MASK | MapCore::ELEMENT_PARAMETER)) != 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(kind | (quarters >> 4));
}

std::optional<Bytes> Payload(const MapData& map)
{
    if (!map.FindFault().empty() || map.boardSize > 255) {
        return std::nullopt;
    }
    // Layout: the size, x and y of each slot in order, then the sky, ground and underGround
    // layers. A 26-cell board takes 1 + 12 + 3 * 676 = 2041 bytes.
    Bytes payload{static_cast<uint8_t>(map.boardSize)};
    for (int slot = 0; slot < MapData::kSlotCount; ++slot) {
        payload.push_back(static_cast<uint8_t>(map.others[static_cast<std::size_t>(slot)].x));
        payload.push_back(static_cast<uint8_t>(map.others[static_cast<std::size_t>(slot)].y));
    }
    for (const std::vector<int>* layer : {&map.sky, &map.ground, &map.underGround}) {
        for (int code : *layer) {
            const std::optional<uint8_t> byte =
                layer == &map.ground ? GroundByte(code) : (code >= 0 && code <= 255 ? std::optional<uint8_t>(code) : std::nullopt);
            if (!byte) {
                return std::nullopt;
            }
            payload.push_back(*byte);
        }
    }
    return payload;
}

std::optional<MapData> MapOf(const Bytes& payload, std::string& detail)
{
    if (payload.empty()) {
        detail = "no board in it";
        return std::nullopt;
    }
    const int size = payload[0];
    const std::size_t cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // The exact length is required before anything is indexed, which keeps every read below inside
    // the payload.
    if (payload.size() != 1 + 12 + 3 * cells) {
        detail = "a board of " + std::to_string(size) + " cells needs " + std::to_string(1 + 12 + 3 * cells) +
                 " bytes, it holds " + std::to_string(payload.size());
        return std::nullopt;
    }
    MapData map(size);
    for (int slot = 0; slot < MapData::kSlotCount; ++slot) {
        map.others[static_cast<std::size_t>(slot)] = {payload[1 + 2 * static_cast<std::size_t>(slot)],
                                                      payload[2 + 2 * static_cast<std::size_t>(slot)]};
    }
    // The layers start after the size byte and the 12 position bytes; `at` then runs on through
    // all three.
    std::size_t at = 13;
    for (std::vector<int>* layer : {&map.sky, &map.ground, &map.underGround}) {
        for (int& code : *layer) {
            const int byte = payload[at++];
            // Undoes GroundByte: the upper four bits return to bits 8 to 11, so 0x31 becomes
            // 0x301. The other layers hold their codes unchanged.
            code = layer == &map.ground ? (byte & 15) | ((byte >> 4) << 8) : byte;
        }
    }
    return map;
}

std::string_view Trimmed(std::string_view text)
{
    // Whatever precedes the last mark is cut, so a whole link can be pasted as well as a bare
    // code. Blanks are trimmed after the cut, which also removes those right behind the mark.
    if (const std::size_t mark = text.rfind(kLinkMark); mark != std::string_view::npos) {
        text.remove_prefix(mark + kLinkMark.size());
    }
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<std::string> ShareCode::Encode(const MapData& map, int version)
{
    const std::optional<Bytes> payload = Payload(map);
    if (!payload) {
        return std::nullopt;
    }
    const std::optional<Bytes> packed = Deflate(*payload);
    if (!packed) {
        return std::nullopt;
    }
    // The four zeros hold the place of the checksum, which is filled in below.
    Bytes bytes{static_cast<uint8_t>(version), 0, 0, 0, 0};
    bytes.insert(bytes.end(), packed->begin(), packed->end());
    // The checksum covers the version too, so a damaged version byte reads as damage, not as the future.
    Bytes covered{bytes[0]};
    covered.insert(covered.end(), packed->begin(), packed->end());
    const uint32_t sum = Checksum(covered.data(), covered.size());
    for (int i = 0; i < 4; ++i) {
        // Highest byte first, as Decode reads it: a sum of 0x12345678 is stored as 12 34 56 78.
        bytes[1 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(sum >> (24 - 8 * i));
    }
    return ToBase64(bytes);
}

ShareCode::Reading ShareCode::Decode(std::string_view text)
{
    const auto refuse = [](Refusal refusal, std::string detail) {
        return Reading{.map = std::nullopt, .refusal = refusal, .detail = std::move(detail)};
    };
    text = Trimmed(text);
    if (text.empty()) {
        return refuse(Refusal::Empty, "there is no code");
    }
    // Measured after trimming, so the address part of a link does not count, and before decoding,
    // so an overlong text costs no further work.
    if (text.size() > kLongestCode) {
        return refuse(Refusal::TooLong, "the code is " + std::to_string(text.size()) + " characters, more than " +
                                            std::to_string(kLongestCode));
    }
    const std::optional<Bytes> bytes = FromBase64(text);
    if (!bytes) {
        return refuse(Refusal::NotACode, "the code holds characters other than letters, digits, - and _");
    }
    // At least one packed byte must follow the five header bytes.
    if (bytes->size() <= kHeader) {
        return refuse(Refusal::Damaged, "the code is too short");
    }
    // Must cover the same bytes as in Encode: the version and the packed data, without the stored
    // checksum itself.
    Bytes covered{(*bytes)[0]};
    covered.insert(covered.end(), bytes->begin() + kHeader, bytes->end());
    uint32_t stored = 0;
    for (std::size_t i = 1; i < kHeader; ++i) {
        stored = (stored << 8) | (*bytes)[i];
    }
    if (Checksum(covered.data(), covered.size()) != stored) {
        return refuse(Refusal::Damaged, "the checksum does not match");
    }
    const int version = (*bytes)[0];
    // Tested before unpacking, since a newer version may lay out its bytes differently.
    if (version > kVersion) {
        return refuse(Refusal::NewerVersion, "the code is of version " + std::to_string(version) +
                                                 ", this game reads up to " + std::to_string(kVersion));
    }
    if (version < 1) {
        return refuse(Refusal::Damaged, "the code has no version");
    }
    const std::optional<Bytes> payload = Inflate(bytes->data() + kHeader, bytes->size() - kHeader);
    if (!payload) {
        return refuse(Refusal::Damaged, "the board does not unpack");
    }
    std::string detail;
    std::optional<MapData> map = MapOf(*payload, detail);
    if (!map) {
        return refuse(Refusal::InvalidBoard, detail);
    }
    // MapOf proves only that the length fits the size; the content of the board is judged here.
    if (std::string fault = map->FindFault(); !fault.empty()) {
        return refuse(Refusal::InvalidBoard, fault);
    }
    if (map->boardSize != CampaignRules::kBoardSize) {
        return refuse(Refusal::InvalidBoard, "the board is " + std::to_string(map->boardSize) + " cells, not " +
                                                 std::to_string(CampaignRules::kBoardSize));
    }
    return Reading{.map = std::move(map), .refusal = Refusal::None, .detail = {}};
}

std::string ShareCode::Message(Refusal refusal, int language)
{
    // Indexed by the value of Refusal, so the rows must follow the order of that enum, and a new
    // refusal needs its row in the same place.
    static constexpr std::array<MainText, 7> kMessages{{
        {"The board is ready", "地圖已載入", "地图已载入"},
        {"Paste a code first", "請先貼上代碼", "请先粘贴代码"},
        {"That text is far too long to be a board code", "這段文字太長，不是地圖代碼", "这段文字太长，不是地图代码"},
        {"That is not a board code", "這不是地圖代碼", "这不是地图代码"},
        {"The code is damaged: copy it again", "代碼已損壞：請重新複製", "代码已损坏：请重新复制"},
        {"The code comes from a newer version of the game", "代碼來自較新版本的遊戲", "代码来自较新版本的游戏"},
        {"The code does not describe a board this game can build", "代碼描述的地圖無法建立",
         "代码描述的地图无法建立"},
    }};
    return std::string(kMessages[static_cast<std::size_t>(refusal)].In(language));
}

} // namespace game
