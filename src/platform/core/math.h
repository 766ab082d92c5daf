/*
 * Gives the game its plain value arithmetic: each operation works on copies or on the object
 * itself, and nothing is shared or cached. Vector2 and Vector3 convert into each other implicitly,
 * so 2D and 3D code can mix freely at the price of losing z on the way down. Rect is measured from
 * a corner and Bounds from its centre, yet both count their edges as inside. The Lerp members of
 * the types extrapolate, while Mathf::Lerp clamps. Vector2::SignedAngle is defined last because it
 * needs a constant from Mathf.
 */
#pragma once
// Small value types shared by the whole game: vectors, colours, rectangles and
// the handful of scalar helpers every subsystem reaches for.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plinthar {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly, so two routes to the same point may compare unequal through
    // rounding; Mathf::Approximately is the tolerant test for single numbers.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the other side must then be squared
    // too, as 25 for (3, 4) against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-5 or less gives the zero vector instead of dividing by almost nothing, so
    // callers must expect a result without direction.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product: positive when b lies counter-clockwise from a. Right and
    // up give 1 * 1 - 0 * 0 = 1.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped: between 0 and 10, a t of 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    /// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine convention
    // Drops z, so a trip through Vector2 turns (1, 2, 3) into (1, 2, 0).
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Linear RGBA colour, components nominally 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha as well: white times 0.5 is half-transparent grey, not opaque grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// From 0..255 components, as written in art notes.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
};

/// Axis-aligned rectangle: origin at its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // Both edges are inclusive, so a point on the border shared by two touching rectangles is in
    // both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr bool operator==(const Rect&) const = default;
};

/// World-space axis-aligned bounds: centre and half size.
struct Bounds {
    Vector2 center;
    Vector2 extents;  // half the size on each axis
    constexpr Vector2 min() const { return center - extents; }
    constexpr Vector2 max() const { return center + extents; }
    constexpr Vector2 size() const { return extents * 2; }
    constexpr bool Contains(Vector2 p) const
    {
        // With centre 5 and extent 2 an axis covers 3 to 7, both ends included.
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Unlike the Lerp of the vector and colour types, t is held to 0..1, so the result stays between a
// and b.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for a descending range too: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. An empty range
// gives 0 instead of dividing by zero.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
// Zero counts as positive, so the result is never 0.
constexpr float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline bool Approximately(float a, float b)
{
    // The tolerance grows with the larger operand, about 0.001 at 1000. The floor of Epsilon * 8
    // matters near zero: the comparison is strict, so without it 0 and 0 would not be equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float MoveTowards(float cur, float target, float maxDelta)
{
    // Snaps to the target once it is within one step, so it cannot overshoot: from 0 to 10 in
    // steps of 4 it goes 4, 8, 10.
    return std::fabs(target - cur) <= maxDelta ? target : cur + Sign(target - cur) * maxDelta;
}
/// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float deg)
{
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, and -540 becomes -180 and then 180.
    float a = std::fmod(deg, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}
/// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) { return WrapAngle(target - current); }
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace Mathf

inline float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // Both arguments scale with the two lengths, so the inputs need not be normalised. From right
    // to up is atan2(1, 0), which is 90 degrees.
    return std::atan2(Cross(from, to), Dot(from, to)) * Mathf::Rad2Deg;
}

}  // namespace plinthar
