#pragma once
// A square grid of values addressed [x, y], as the battlefield's element and speed grids are. Off the
// board every cell reads as the empty value, in every build, so a probe one step past the edge is safe.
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
        area_ = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
        cells_.assign(area_ + 1, value);
        cells_[area_] = T{};
    }
    void Clear() { Reset(0, T{}); }
    int size() const { return size_; }
    /// A preview has no grids.
    bool empty() const { return size_ == 0; }
    /// One unsigned compare per axis: a negative coordinate wraps past any size.
    bool InRange(int x, int y) const
    {
        return static_cast<unsigned>(x) < static_cast<unsigned>(size_) && static_cast<unsigned>(y) < static_cast<unsigned>(size_);
    }

    // Cells
    /// The cell; off the board a scratch cell holding the empty value, so a write there changes nothing.
    T& operator()(int x, int y)
    {
        if (!InRange(x, y)) {
            offBoard_ = T{};
            return offBoard_;
        }
        return cells_[Index(x, y)];
    }
    /// The cell; off the board the empty cell kept past the last row (a select, not a branch).
    const T& operator()(int x, int y) const { return cells_[InRange(x, y) ? Index(x, y) : area_]; }
    /// The cell, or `fallback` off the board.
    T Get(int x, int y, T fallback) const { return InRange(x, y) ? cells_[Index(x, y)] : fallback; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(y);
    }

    int size_ = 0;
    std::size_t area_ = 0;
    std::vector<T> cells_ = std::vector<T>(1); ///< row by row, then one empty cell that off-board reads get
    T offBoard_{}; ///< handed out for writes off the board; emptied at each such access
};

} // namespace game
