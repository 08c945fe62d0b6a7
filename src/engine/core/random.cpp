/*
 * A xoshiro128** generator: SetSeed spreads a 32-bit seed over the four state words, and the other
 * draws are built on NextUInt, so results depend on the seed and the order of calls.
 */
#include "engine/core/random.h"

#include <random>

namespace orvo {
namespace {
Random* g_injected = nullptr;

// Advances `state` on each call, so SetSeed gets a fresh mix per word; even seed 0 leaves a
// nonzero state, without which xoshiro would return zeros forever.
std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constexpr std::uint32_t kMax24 = (1u << 24) - 1;
}  // namespace

Random::Random() : Random(std::random_device{}()) {}

Random::Random(std::uint32_t seed) {
    SetSeed(seed);
}

Random& Random::Main() {
    static Random own;
    return g_injected ? *g_injected : own;
}

void Random::SetMain(Random* random) {
    g_injected = random;
}

void Random::Seed(std::uint32_t seed) {
    Main().SetSeed(seed);
}

void Random::SetSeed(std::uint32_t seed) {
    std::uint64_t mix = seed;
    for (std::uint32_t& word : _state) {
        word = SplitMix(mix);
    }
}

// xoshiro128**
std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int Random::Range(int n) {
    return Range(0, n);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first because the difference can pass INT_MAX: INT_MIN to INT_MAX spans 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    // With a span of 10 the limit is 4294967290, so the six highest draws are redrawn; one call
    // may use several numbers.
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly; dividing by the largest such value lets the
    // result reach 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kMax24);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        // Picks from the enclosing square: (0.9, 0.9) gives 1.62 and is redrawn.
        glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.x * point.x + point.y * point.y <= 1.0f) {
            return point;
        }
    }
}

}  // namespace orvo
