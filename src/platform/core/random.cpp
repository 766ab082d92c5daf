/*
 * Draws all random values from one shared 64-bit Mersenne Twister, so the same seed and the same
 * order of calls repeat the same results. An extra draw anywhere shifts every later one.
 */
#include "platform/core/random.h"

#include <random>

namespace plinthar {

namespace {
std::mt19937_64& engine()
{
    static std::mt19937_64 e(1);
    return e;
}
// 24 random bits as a float in [0, 1]: both ends reachable.
float Unit()
{
    constexpr uint64_t kMax = (1u << 24) - 1;
    return float(engine()() >> 40 & kMax) / float(kMax);
}
}  // namespace

void Random::InitState(uint64_t seed) { engine().seed(seed); }

int Random::Range(int a, int b)
{
    if (a > b) std::swap(a, b);
    // Widened to 64 bits because b - a can overflow int. Range(3, 5) gives span 3, remainders 0 to
    // 2, results 3 to 5.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a)) + 1;
    return int(int64_t(a) + int64_t(engine()() % span));
}

int Random::RangeExclusive(int a, int b)
{
    if (b <= a) return a;
    return Range(a, b - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Unit(); }
float Random::value() { return Unit(); }
bool Random::Chance(float p) { return Unit() < p; }

Vector2 Random::insideUnitCircle()
{
    for (;;) {
        Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1) return v;
    }
}

}  // namespace plinthar
