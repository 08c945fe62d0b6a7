// The one random source of the process: seedable, so a seeded run repeats exactly.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

namespace orvo {

class Random {
public:
    /// Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint32_t seed);

    /// The injected source, or the process's own when none is injected.
    static Random& Main();
    /// Injects `random` (tests, headless runs); nullptr restores the process's own source. Not owned.
    static void SetMain(Random* random);
    /// Reseeds Main().
    static void Seed(std::uint32_t seed);

    void SetSeed(std::uint32_t seed);

    /// Uniform in [0, n); 0 when n <= 0.
    int Range(int n);
    /// Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    /// Uniform in [a, b], both ends included.
    float Range(float a, float b);
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform inside the unit circle (its edge included).
    glm::vec2 InsideUnitCircle();

    std::uint32_t NextUInt();

private:
    std::uint32_t _state[4];
};

}  // namespace orvo
