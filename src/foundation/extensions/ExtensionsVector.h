#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// Steering, placing and measuring with vectors. Angles and damping are as in `ExtensionsFloat`.
namespace ExtensionsVector {

inline Vec3 ToVector3(Vec2 me, float zVal = 0.0f) { return {me.x, me.y, zVal}; }
inline Vec3 ToVector3(Vec2Int me) { return ToVector3(Vec2(me)); }
inline Vec2 ToVector2(Vec2Int me) { return Vec2(me); }
inline Vec2 ToVector2(Vec3 me) { return {me.x, me.y}; }
inline Vec2 ToVector2XZ(Vec3 me) { return {me.x, me.z}; }
/// Truncates toward zero.
inline Vec2Int ToVector2Int(Vec2 me) { return {Math::TruncateToInt(me.x), Math::TruncateToInt(me.y)}; }
inline Vec2Int RoundUpToInt(Vec2 me) { return {Math::CeilToInt(me.x), Math::CeilToInt(me.y)}; }
inline Color ToColour(Vec3 me) { return {me.x, me.y, me.z, 1.0f}; }
inline Vec3 SwizzleXZY(Vec3 me) { return {me.x, me.z, me.y}; }

// These give a changed copy.

[[nodiscard]] inline Vec3 ZeroAxisZ(Vec3 me) { return {me.x, me.y, 0.0f}; }
[[nodiscard]] inline Vec3 ZeroAxisY(Vec3 me) { return {me.x, 0.0f, me.z}; }
[[nodiscard]] inline Vec2 SetX(Vec2 me, float x) { return {x, me.y}; }
[[nodiscard]] inline Vec2 SetY(Vec2 me, float y) { return {me.x, y}; }
[[nodiscard]] inline Vec3 SetX(Vec3 me, float x) { return {x, me.y, me.z}; }
[[nodiscard]] inline Vec3 SetY(Vec3 me, float y) { return {me.x, y, me.z}; }
[[nodiscard]] inline Vec3 SetZ(Vec3 me, float z) { return {me.x, me.y, z}; }
[[nodiscard]] inline Vec2 AddX(Vec2 me, float addToX) { return SetX(me, me.x + addToX); }
[[nodiscard]] inline Vec2 AddY(Vec2 me, float addToY) { return SetY(me, me.y + addToY); }
[[nodiscard]] inline Vec3 AddX(Vec3 me, float addToX) { return SetX(me, me.x + addToX); }
[[nodiscard]] inline Vec3 AddY(Vec3 me, float addToY) { return SetY(me, me.y + addToY); }
[[nodiscard]] inline Vec3 AddZ(Vec3 me, float addToZ) { return SetZ(me, me.z + addToZ); }

inline Vec2 Mult(Vec2 me, Vec2 other) { return me * other; }
inline Vec3 Mult(Vec3 me, Vec3 other) { return me * other; }
inline Vec2Int Mult(Vec2Int me, float mult) { return ToVector2Int(Vec2(me) * mult); }
inline int Area(Vec2Int me) { return me.x * me.y; }
inline int Volume(Vec3Int me) { return me.x * me.y * me.z; }
inline float Dot(Vec2 me, Vec2 other) { return me.x * other.x + me.y * other.y; }

inline float DistanceTo(Vec2 me, Vec2 other) { return Math::Length(me - other); }
inline float DistanceTo(Vec3 me, Vec3 other) { return Math::Length(me - other); }
inline float DistanceToSquared(Vec2 me, Vec2 other) { return Math::SqrLength(me - other); }
inline bool IsInRange(Vec2 me, Vec2 other, float radius) { return DistanceToSquared(me, other) < radius * radius; }
/// Unlike the 2D form, this takes the radius already squared.
inline bool IsInRange(Vec3 me, Vec3 other, float radiusSq) { return Math::SqrLength(me - other) < radiusSq; }

/// The progress is not clamped.
inline Vec2 Lerp(Vec2 me, Vec2 target, float progress) { return Math::LerpUnclamped(me, target, progress); }
inline Vec3 Lerp(Vec3 me, Vec3 target, float progress) { return Math::LerpUnclamped(me, target, progress); }
Vec2 LerpHalfCos(Vec2 me, Vec2 target, float progress);
Vec3 LerpHalfCos(Vec3 me, Vec3 target, float progress);
/// In 2D a smoothing above 1 moves away from the target; in 3D it does not move.
Vec2 DampToTarget(Vec2 me, Vec2 target, float smoothing, float dt);
Vec3 DampToTarget(Vec3 me, Vec3 target, float smoothing, float dt);
Vec3 DampToTargetInverse(Vec3 me, Vec3 target, float smoothing, float dt);
Vec3 DampToZero(Vec3 me, float smoothing, float dt);
/// Moves the whole distance, even past the target.
Vec2 MoveDistanceToward(Vec2 me, Vec2 target, float distance);

/// Limits the length.
[[nodiscard]] Vec2 Clamp(Vec2 me, float mag);
[[nodiscard]] Vec3 Clamp(Vec3 me, float mag);
[[nodiscard]] Vec2 Clamp(Vec2 me, const Rect& area);
[[nodiscard]] Vec3 Clamp(Vec3 me, const Bounds& bound);
Vec2 NearestPointOnLine(Vec2 pnt, Vec2 linePnt, Vec2 lineDirNormalised);

// These two are named as if y pointed down. On screen, "clockwise" turns right into up.
inline Vec2 PerpendicularClockwise(Vec2 vector2) { return {-vector2.y, vector2.x}; }
inline Vec2 PerpendicularCounterClockwise(Vec2 vector2) { return {vector2.y, -vector2.x}; }

/// The direction's angle from the x axis, in (-180, 180].
float ToDegrees(Vec2 me);
float ToDegrees2D(Vec3 me);
Quat ToZRotatedQuaternion(Vec2 me, float angleOffset = 0.0f);
Quat ToQuaternionFromEuler(Vec3 me);

/// Whether both components are finite.
bool IsValid(Vec2 me);
/// Only exact zeros pass.
inline bool IsAlmostZero(Vec2 me) { return me.x == 0.0f && me.y == 0.0f; }
bool IsAlmostZero(Vec3 me, float tolerance);

}  // namespace ExtensionsVector
