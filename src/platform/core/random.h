#pragma once
// One seedable random generator for the whole game.
#include <cstdint>

#include "platform/core/math.h"

namespace plinthar {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Whole number from a to b, both ends included (the game's convention).
    static int Range(int a, int b);
    /// Whole number from a up to but not including b (b <= a gives a).
    static int RangeExclusive(int a, int b);
    /// Real number uniform over the closed range [a, b].
    static float Range(float a, float b);
    static float value();          // [0, 1]
    static bool Chance(float p);   // true with probability p
    static Vector2 insideUnitCircle();
};

}  // namespace plinthar
