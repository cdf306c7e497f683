#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

// Vectors start as zero and rotations as identity. x is right, y is up, z points away from the camera.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Int = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    /// The low edges are inside, the high ones outside.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
    }
    bool operator==(const Rect&) const = default;
};

/// An upright box, given by its centre and its whole size.
struct Bounds {
    Vec3 center, size;

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }
    Vec3 Extents() const { return size * 0.5f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    bool Contains(Vec3 point) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    bool operator==(const Bounds&) const = default;
};

/// Arithmetic that never traps: it is defined for empty ranges, zero vectors and NaN. Angles are in degrees.
namespace Math {

inline constexpr float PI = 3.14159274f;
inline constexpr float TWO_PI = 2 * PI;
inline constexpr float DEG_TO_RAD = 0.017453292f;
inline constexpr float RAD_TO_DEG = 57.29578f;
inline constexpr float INF = std::numeric_limits<float>::infinity();

/// Tests the minimum first, and unlike std::clamp allows min > max.
constexpr float Clamp(float v, float min, float max) { return v < min ? min : v > max ? max : v; }
constexpr int Clamp(int v, int min, int max) { return v < min ? min : v > max ? max : v; }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// 1 for zero too.
constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Lerp holds t within 0..1.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where v lies from a to b, within 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0; }
float SmoothStep(float from, float to, float t);

float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

/// A critically damped spring that reaches the target in about smoothTime and never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Wraps t into 0..length, also when it is negative.
float Repeat(float t, float length);
float PingPong(float t, float length);
/// The shortest turn from one angle to another, within -180..180.
float DeltaAngle(float from, float to);

// To integers: NaN gives 0 and values out of range saturate. Halves round to the even neighbour.
int TruncateToInt(double v);
int FloorToInt(double v);
int CeilToInt(double v);
int RoundToInt(double v);
int64_t TruncateToInt64(double v);

inline float SqrLength(Vec2 v) { return v.x * v.x + v.y * v.y; }
inline float SqrLength(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Length(Vec2 v) { return std::sqrt(SqrLength(v)); }
inline float Length(Vec3 v) { return std::sqrt(SqrLength(v)); }
/// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
/// -180..180, positive counter-clockwise.
float SignedAngle(Vec2 from, Vec2 to);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle within 0..360.
Vec3 ToEuler(Quat rotation);
/// A counter-clockwise turn in the plane of the screen.
Quat RotationZ(float degrees);
Quat AngleAxis(float degrees, Vec3 axis);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Lerp(Quat a, Quat b, float t);

}  // namespace Math
