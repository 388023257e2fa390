/*
 * Draws random numbers, computes smooth two-dimensional noise and builds identifiers. The Range
 * overloads and Value01 share the instance's engine, so the order of calls decides which draw each
 * one gets. PerlinNoise depends on its arguments alone, and NewGuid takes its bytes from
 * RandomBytes, so neither disturbs that sequence.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

namespace eng {

int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min without using up a draw.
    if (min >= maxExclusive) return min;
    // Widened first because the difference can exceed int: INT_MIN to INT_MAX gives 4294967295,
    // which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: unbiased, and a division only on the rare rejection path.
    std::uint64_t product = std::uint64_t{engine()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        // This is 2^32 modulo span. For a span of 6 it is 4, so low halves 0 to 3 are redrawn and
        // each result keeps 715827882 draws.
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = std::uint64_t{engine()} * span;
    }
    // The product is below span * 2^32, so its upper half lies in 0 to span - 1.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float maxInclusive) {
    return std::lerp(min, maxInclusive, Value01());
}

float Random::Value01() {
    constexpr std::uint32_t steps = (1u << 24) - 1;  // a float holds 24 bits exactly
    // The top 24 bits run from 0 to 16777215, so both 0 and 1 can come out; the float Range needs
    // this to reach its upper end.
    return static_cast<float>(engine() >> 8) / static_cast<float>(steps);
}

Random& Random::Global() {
    static Random global(std::random_device{}());
    return global;
}

namespace {

// Ken Perlin's reference permutation; indices wrap at 256.
constexpr std::array<std::uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask lets callers pass sums without wrapping them; PerlinNoise goes up to 255 + 255 + 1 =
// 511.
int Hash(int i) {
    return kPermutation[static_cast<std::size_t>(i & 255)];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope and curvature at both ends, so neighbouring
// cells join without a crease.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The improved noise's gradient choice in its z = 0 plane: (±1, ±1), (±1, 0) and (0, ±1).
double Gradient(int hash, double x, double y) {
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
    // The lowest bit negates u and the next one v: hash 4 gives x, hash 14 gives y - x.
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    // Only the lattice cell modulo 256 matters; fmod keeps huge inputs out of int overflow.
    const int xi = static_cast<int>(std::fmod(fx, 256.0)) & 255;
    // The mask also wraps negative cells: -1 becomes 255, so the pattern continues across zero.
    const int yi = static_cast<int>(std::fmod(fy, 256.0)) & 255;
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);
    // The reference's hashing with z = 0, so the values are those of its noise(x, y, 0).
    const int a = Hash(xi) + yi;
    const int b = Hash(xi + 1) + yi;
    const auto corner = [](int hash) { return Hash(Hash(hash)); };
    const double bottom = std::lerp(Gradient(corner(a), dx, dy), Gradient(corner(b), dx - 1, dy), u);
    const double top =
        std::lerp(Gradient(corner(a + 1), dx, dy - 1), Gradient(corner(b + 1), dx - 1, dy - 1), u);
    const double n = std::lerp(bottom, top, v);
    // Brings noise around 0 to around 0.5. At whole coordinates the offsets are zero, so the
    // result there is exactly 0.5.
    return static_cast<float>(std::clamp((n + 1.0) / 2.0, 0.0, 1.0));
}

std::string NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    if (const auto random = RandomBytes(bytes.size())) {
        std::copy(random->begin(), random->end(), bytes.begin());
    } else {
        Log::Error("NewGuid: falling back to std::random_device");
        std::random_device device;
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(device());
    }
    // Only the upper half of the byte is replaced: 0xAB becomes 0x4B. In byte 8 only the top two
    // bits change, so 0xFF becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = ToHex(bytes);
    // The 32 digits are cut 8-4-4-4-12, giving 36 characters with the hyphens.
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) +
           '-' + hex.substr(20);
}

}  // namespace eng
