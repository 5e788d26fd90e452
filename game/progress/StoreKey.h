#pragma once
// A preference key put together without allocating: a name, then numbers joined with '-' and suffixes
// ("LandStar-2-5-3", "coins-check"). The progress is saved at the end of every battle, in the frame that
// decides it, and its keys are made there.
#include <array>
#include <cstddef>
#include <string_view>

namespace game {

class StoreKey {
public:
    static constexpr size_t kLongest = 63;

    explicit StoreKey(std::string_view name) { Append(name); }
    /// "-<number>" after what is there.
    StoreKey& Number(int number);
    /// `text` after what is there, as it is.
    StoreKey& Append(std::string_view text);

    std::string_view view() const { return {text_.data(), size_}; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, kLongest + 1> text_{};
    size_t size_ = 0;
};

} // namespace game
