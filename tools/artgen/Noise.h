#pragma once
// Fixed-seed noise: the same coordinates and seed always give the same value, so every build draws
// the same art.
#include <cmath>
#include <cstdint>

namespace artgen {

class Noise {
public:
    /// A value in [0, 1) for an integer lattice point.
    static float Hash(int x, int y, uint32_t seed)
    {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                     seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
    }

    /// Smooth value noise in [0, 1) with a lattice of `cell` pixels; `period` (in lattice steps, 0 for
    /// none) makes it wrap so that tiles repeat seamlessly.
    static float Smooth(float x, float y, float cell, uint32_t seed, int period = 0)
    {
        float fx = x / cell, fy = y / cell;
        int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        float tx = fx - ix, ty = fy - iy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        auto at = [&](int i, int j) {
            if (period > 0) {
                i = ((i % period) + period) % period;
                j = ((j % period) + period) % period;
            }
            return Hash(i, j, seed);
        };
        float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
        float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
        return a + (b - a) * ty;
    }

    /// Two octaves of `Smooth`, in [0, 1).
    static float Fractal(float x, float y, float cell, uint32_t seed, int period = 0)
    {
        return Smooth(x, y, cell, seed, period) * 0.65f +
               Smooth(x, y, cell / 2, seed + 17, period * 2) * 0.35f;
    }
};

} // namespace artgen
