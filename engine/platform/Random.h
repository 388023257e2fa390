#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace eng {

// A seedable pseudo-random generator; the same seed gives the same draws on every platform
// (std::mt19937 is fully specified and the ranges are mapped here, not by the library's distributions).
class Random {
public:
    explicit Random(std::uint32_t seed = std::mt19937::default_seed) : engine(seed) {}

    void Seed(std::uint32_t seed) { engine.seed(seed); }
    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive], both ends reachable; with the bounds swapped, in [maxInclusive, min].
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value01();

    // The game's shared generator (crits, picks, ...), seeded from the system at start-up. Main thread only.
    static Random& Global();

private:
    std::mt19937 engine;
};

// Improved Perlin noise on the plane, in [0, 1]: 0.5 at every integer point, smooth between, the same
// values in every run.
float PerlinNoise(float x, float y);

// A random version-4 GUID: 36 characters, lower-case hex, hyphenated (8-4-4-4-12).
std::string NewGuid();

}  // namespace eng
