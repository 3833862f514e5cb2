#pragma once
#include <cstdint>

namespace sv {

// The game's one source of chance, seeded by --seed so a run can be repeated exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint32_t NextU32();
    // [0, 1)
    float Value();
    // Integers in [minInclusive, maxExclusive); floats in [min, max].
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);

    static Random& Active();

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_ = 0;
};

}  // namespace sv
