#include "game/progress/ProgressChecksum.h"

namespace game {

namespace {

// Two's-complement wrapping done on unsigned values, so no step is undefined behaviour.
int32_t Add(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Multiply(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes one code point at `text[i]` and moves `i` past it; malformed input gives U+FFFD and one byte.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are not characters.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return value;
}

} // namespace

int32_t ProgressChecksum::Calculate(int32_t number, int32_t keySum, int32_t seed)
{
    // Remainders truncate toward zero (the sign of the dividend), as C++ '%' does. The divisors 0 and -1
    // are handled first: the first has no remainder, the second overflows for the smallest dividend.
    const int32_t a = number % M1;

    const int32_t square = Multiply(number, number);
    int32_t b = 0;
    if (seed == 0) {
        b = square;
    } else if (seed != -1) {
        b = square % seed;
    }

    const int32_t c = Multiply(Multiply(number, keySum), seed);
    const int32_t d = Add(keySum, seed) % M2;

    const int32_t keyAndNumber = Add(keySum, number);
    int32_t e = 0;
    if (keyAndNumber == 0) {
        e = K;
    } else if (keyAndNumber != -1) {
        e = K % keyAndNumber;
    }

    return Add(Add(Add(Add(a, b), c), d), e);
}

int32_t ProgressChecksum::SumOfUtf16Units(std::string_view utf8)
{
    int32_t sum = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t point = NextCodePoint(utf8, i);
        if (point >= 0x10000) {
            const char32_t offset = point - 0x10000;
            sum = Add(sum, static_cast<int32_t>(0xD800 + (offset >> 10)));
            sum = Add(sum, static_cast<int32_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            sum = Add(sum, static_cast<int32_t>(point));
        }
    }
    return sum;
}

int32_t ProgressChecksum::DeviceSeed(std::string_view deviceName, std::string_view deviceModel)
{
    return SumOfUtf16Units(deviceName == "<unknown>" ? deviceModel : deviceName);
}

} // namespace game
