#pragma once
// A square grid of values addressed [x, y], as the battlefield's element and speed grids are.
#include <cassert>
#include <vector>

namespace game {

template <class T>
class Grid2D {
public:
    // Shape
    /// size x size cells, all `value`.
    void Reset(int size, T value)
    {
        size_ = size > 0 ? size : 0;
        cells_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), value);
    }
    void Clear()
    {
        size_ = 0;
        cells_.clear();
    }
    int size() const { return size_; }
    /// A preview has no grids.
    bool empty() const { return size_ == 0; }
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }

    // Cells (callers keep x, y on the board)
    T& operator()(int x, int y)
    {
        assert(InRange(x, y));
        return cells_[Index(x, y)];
    }
    const T& operator()(int x, int y) const
    {
        assert(InRange(x, y));
        return cells_[Index(x, y)];
    }
    /// The cell, or `fallback` off the board.
    T Get(int x, int y, T fallback) const { return InRange(x, y) ? cells_[Index(x, y)] : fallback; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(y);
    }

    int size_ = 0;
    std::vector<T> cells_;
};

} // namespace game
