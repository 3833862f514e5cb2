/*
 * Turns a 64-bit seed into a repeatable stream: each random number comes from NextU32, which
 * advances the state, so the order of calls decides what each caller receives.
 */
#include "platform/Random.h"

namespace sv {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    // splitmix64 spreads small seeds over the whole state
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = z ^ (z >> 31);
    // Xorshift can never leave a zero state, so zero is swapped for a fixed non-zero one.
    if (state_ == 0) state_ = 0x853C49E6748FEA9Bull;
}

std::uint32_t Random::NextU32() {
    // xorshift64*: small, fast and the same on every machine
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextU32() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Active() {
    static Random random(1);
    return random;
}

}  // namespace sv
