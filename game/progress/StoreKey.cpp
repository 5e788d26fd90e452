#include "game/progress/StoreKey.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace game {

StoreKey& StoreKey::Number(int number)
{
    std::array<char, 16> digits{};
    digits[0] = '-';
    const auto end = std::to_chars(digits.data() + 1, digits.data() + digits.size(), number).ptr;
    return Append({digits.data(), static_cast<size_t>(end - digits.data())});
}

StoreKey& StoreKey::Append(std::string_view text)
{
    // The game's keys are a few words long; one past the room would be cut, never written past.
    const size_t taken = std::min(text.size(), kLongest - size_);
    std::memcpy(text_.data() + size_, text.data(), taken);
    size_ += taken;
    return *this;
}

} // namespace game
