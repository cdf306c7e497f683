#pragma once

#include "engine/core/Math.h"

/// The size of a grid, or a cell in one. Arithmetic with a float vector truncates toward zero.
struct IntVector2 {
    int x = 0;
    int y = 0;

    int Width() const { return x; }
    int Height() const { return y; }
    int Area() const { return x * y; }

    IntVector2 operator-() const { return {-x, -y}; }
    IntVector2 operator*(int factor) const { return {x * factor, y * factor}; }
    IntVector2 operator*(IntVector2 other) const { return {x * other.x, y * other.y}; }
    IntVector2 operator*(Vec2 v) const { return Truncated(v * Vec2(x, y)); }
    /// With the float vector first, nothing is truncated.
    friend Vec2 operator*(Vec2 v, IntVector2 a) { return v * Vec2(a.x, a.y); }
    IntVector2 operator+(Vec2 v) const { return Truncated(v + Vec2(x, y)); }
    /// Mind the order: this is `v` minus the grid vector.
    IntVector2 operator-(Vec2 v) const { return Truncated(v - Vec2(x, y)); }
    bool operator==(const IntVector2&) const = default;

private:
    static IntVector2 Truncated(Vec2 v) { return {Math::TruncateToInt(v.x), Math::TruncateToInt(v.y)}; }
};
