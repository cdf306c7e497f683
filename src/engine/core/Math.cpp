/*
 * Implements bounds, easing, angles, rotations and clamped number conversions on top of glm.
 * Templates in the unnamed namespace hold the vector steps once, and the public Vec2 and Vec3
 * overloads forward to them. FromEuler and ToEuler share one convention, in degrees: a turn about
 * z, then x, then y.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace {

constexpr float TINY_LENGTH = 1e-5f;

template <class V>
V NormalizedOrZero(V v) {
    const float length = glm::length(v);
    return length > TINY_LENGTH ? v / length : V(0);
}

template <class V>
V Shortened(V v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

template <class V>
V StepTowards(V current, V target, float maxDelta) {
    const float distance = glm::length(target - current);
    if (distance == 0 || distance <= maxDelta) return target;
    return current + (target - current) / distance * maxDelta;
}

// A critically damped spring. `velocity` carries over between calls, so the caller must keep one
// for each value being smoothed. Without elapsed time neither it nor the position changes.
template <class V>
V Damp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2 / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    // Limiting the offset limits the speed; `current - offset` below is then a nearer substitute
    // for the target.
    const V offset = Shortened(current - target, maxSpeed * smoothTime);
    const V push = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * push) * decay;
    const V result = current - offset + (offset + push) * decay;
    // A positive product means the result has passed the target, so the motion ends there at rest:
    // from 0 to 10, a result of 10.2 gives 10 * 0.2 = 2.
    if (glm::dot(target - current, result - target) <= 0) return result;
    velocity = V(0);
    return target;
}

// Takes angles above -360. Values a hair under 360 become 0, and adding 0.0f turns -0 into 0.
float Wrap360(float degrees) {
    if (degrees < 0) degrees += 360;
    return degrees >= 359.9999f ? 0 : degrees + 0.0f;
}

}  // namespace

bool Bounds::Contains(Vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
}

void Bounds::Encapsulate(Vec3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

namespace Math {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) { return StepTowards(current, target, maxDelta); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) { return StepTowards(current, target, maxDelta); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Repeat(float t, float length) {
    // Floor makes negative input wrap upwards: -1 with length 3 gives 2. The clamp catches
    // rounding just outside the range.
    return length == 0 ? 0 : Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) { return length - std::abs(Repeat(t, length * 2) - length); }

// The short way round, above -180 up to 180: 350 to 10 gives 20, and 10 to 350 gives -20.
float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

int TruncateToInt(double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0)); }
int FloorToInt(double v) { return TruncateToInt(std::floor(v)); }
int CeilToInt(double v) { return TruncateToInt(std::ceil(v)); }
int RoundToInt(double v) { return TruncateToInt(std::nearbyint(v)); }
// The limits lie just inside the type's range, because INT64_MAX as a double rounds up to 2^63,
// which does not fit.
int64_t TruncateToInt64(double v) { return std::isnan(v) ? 0 : static_cast<int64_t>(std::clamp(v, -9.2e18, 9.2e18)); }

Vec2 Normalized(Vec2 v) { return NormalizedOrZero(v); }
Vec3 Normalized(Vec3 v) { return NormalizedOrZero(v); }
Vec2 ClampLength(Vec2 v, float maxLength) { return Shortened(v, maxLength); }
Vec3 ClampLength(Vec3 v, float maxLength) { return Shortened(v, maxLength); }

float SignedAngle(Vec2 from, Vec2 to) {
    if (SqrLength(from) * SqrLength(to) < 1e-30f) return 0;
    // Adding 0.0f clears a negative zero, which would make opposite vectors give -180 instead of
    // 180.
    return std::atan2(from.x * to.y - from.y * to.x + 0.0f, glm::dot(from, to)) * RAD_TO_DEG;
}

Quat FromEuler(Vec3 degrees) {
    if (degrees.x == 0 && degrees.y == 0) return RotationZ(degrees.z);
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * RotationZ(degrees.z);
}

// Undoes FromEuler as a rotation, not always in the same numbers: x comes from an arcsine, so
// (100, 0, 0) returns as about (80, 180, 180).
Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
    // Looking straight up or down, y and z turn about one axis; y takes the whole turn.
    const bool upright = std::abs(sinX) < 0.9999999;
    const Vec3 degrees =
        glm::degrees(glm::dvec3(std::asin(sinX), upright ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]),
                                upright ? std::atan2(m[0][1], m[1][1]) : 0.0));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

Quat RotationZ(float degrees) {
    const float half = degrees * DEG_TO_RAD / 2;
    return {std::cos(half), 0, 0, std::sin(half)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? Quat() : glm::angleAxis(degrees * DEG_TO_RAD, axis);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = glm::dot(from, to);
    // Opposite directions leave no cross product to turn about. Unless `from` is close to z, the
    // axis is z without its part along `from`, so vectors in the xy plane turn within it.
    if (cosine < -0.999999f)
        return AngleAxis(180, std::abs(from.z) < 0.9f ? Vec3(0, 0, 1) - from * from.z : Vec3(0, 1, 0));
    // These are the parts of the half-angle quaternion at a larger scale, so normalising is
    // enough: at 90 degrees, 1 and 1 become 0.707 each. A zero vector gives no rotation.
    return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

// A quaternion and its negative are the same rotation, so b is flipped where needed to blend the
// short way round.
Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    return glm::normalize(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t));
}

}  // namespace Math
