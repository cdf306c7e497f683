/*
 * Moves, limits and measures vectors by applying the scalar rules of ExtensionsFloat to them.
 * Damping toward a target and cosine easing both work out a fraction first and then hand it to the
 * unclamped Lerp.
 */
#include "foundation/extensions/ExtensionsVector.h"

#include "foundation/extensions/ExtensionsFloat.h"

namespace ExtensionsVector {

namespace {

// Damping the number 1 gives the share of a distance that is left after `dt`. If that is 0.25,
// DampToTarget goes from 0 to 6 on the way to 8, and DampToTargetInverse only to 2.
float FractionLeft(float smoothing, float dt) { return ExtensionsFloat::DampToZero(1.0f, smoothing, dt); }

}  // namespace

Vec2 LerpHalfCos(Vec2 me, Vec2 target, float progress) { return Lerp(me, target, ExtensionsFloat::CosMap(progress)); }
Vec3 LerpHalfCos(Vec3 me, Vec3 target, float progress) { return Lerp(me, target, ExtensionsFloat::CosMap(progress)); }

Vec2 DampToTarget(Vec2 me, Vec2 target, float smoothing, float dt) {
    return Lerp(me, target, 1.0f - FractionLeft(smoothing, dt));
}

Vec3 DampToTarget(Vec3 me, Vec3 target, float smoothing, float dt) {
    return Lerp(me, target, Math::Clamp01(1.0f - FractionLeft(smoothing, dt)));
}

Vec3 DampToTargetInverse(Vec3 me, Vec3 target, float smoothing, float dt) {
    return Lerp(me, target, Math::Clamp01(FractionLeft(smoothing, dt)));
}

Vec3 DampToZero(Vec3 me, float smoothing, float dt) { return me * FractionLeft(smoothing, dt); }

Vec2 MoveDistanceToward(Vec2 me, Vec2 target, float distance) { return me + Math::Normalized(target - me) * distance; }

Vec2 Clamp(Vec2 me, float mag) { return ToVector2(Clamp(ToVector3(me), mag)); }

Vec3 Clamp(Vec3 me, float mag) {
    const float length = Math::Length(me);
    // For a limit of zero or more, a zero vector never reaches the division. (6, 8) limited to 5
    // has length 10 and becomes (3, 4).
    return length > mag ? me * (mag / length) : me;
}

Vec2 Clamp(Vec2 me, const Rect& area) {
    return {ExtensionsFloat::Clamp(me.x, area.x, area.Max().x), ExtensionsFloat::Clamp(me.y, area.y, area.Max().y)};
}

Vec3 Clamp(Vec3 me, const Bounds& bound) {
    // This form of Clamp writes through the pointer, into the by-value copy that is then returned.
    for (int axis = 0; axis < 3; ++axis) ExtensionsFloat::Clamp(&me[axis], bound.Min()[axis], bound.Max()[axis]);
    return me;
}

// The direction must have length 1, or the offset is scaled wrongly. The line has no ends, so the
// result may lie behind `linePnt`.
Vec2 NearestPointOnLine(Vec2 pnt, Vec2 linePnt, Vec2 lineDirNormalised) {
    return linePnt + lineDirNormalised * Dot(pnt - linePnt, lineDirNormalised);
}

float ToDegrees(Vec2 me) { return ExtensionsFloat::ToDegrees(std::atan2(me.y, me.x)); }
float ToDegrees2D(Vec3 me) { return ToDegrees(ToVector2(me)); }
// The offset suits art that does not face along x: for up, (0, 1), the angle is 90, and an offset
// of -90 leaves it unturned.
Quat ToZRotatedQuaternion(Vec2 me, float angleOffset) { return Math::RotationZ(ToDegrees(me) + angleOffset); }
Quat ToQuaternionFromEuler(Vec3 me) { return Math::FromEuler(me); }

bool IsValid(Vec2 me) { return std::isfinite(me.x) && std::isfinite(me.y); }

bool IsAlmostZero(Vec3 me, float tolerance) {
    // The comparison is strict, so a tolerance of 0 rejects even a zero vector.
    return std::abs(me.x) < tolerance && std::abs(me.y) < tolerance && std::abs(me.z) < tolerance;
}

}  // namespace ExtensionsVector
