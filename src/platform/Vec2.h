/*
 * Small value types for positions and colours. Plain arithmetic returns a new vector, the compound
 * operators change the left one in place, and equality compares floats exactly, with no tolerance.
 */
#pragma once
#include <cmath>

namespace sv {

// A 2D vector in world units (metres) or canvas pixels, depending on who holds it.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root, so compare it with a squared limit: (3, 4) gives 25 here and 5 from
    // Length.
    constexpr float LengthSquared() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float len = Length();
        // A length of 1e-6 or less yields the zero vector, so callers can't count on a unit
        // result.
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// RGBA colour with 0..1 channels, as tints and shapes use it.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace sv
