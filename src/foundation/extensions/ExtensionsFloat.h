#pragma once

#include "engine/core/Math.h"
#include "foundation/extensions/ComparisonType.h"

/// The value between `start` and `end` at a progress of 0 to 1.
using TweenFunc = float (*)(float start, float end, float progress);

/// The small numeric decisions that the game makes every frame. Angles are degrees unless a name says radians.
namespace ExtensionsFloat {

constexpr float FULL_REVOLUTION = 360.0f;
constexpr float HALF_REVOLUTION = 180.0f;
constexpr float FLOAT_ERROR = 0.000001f;

constexpr float Squared(float me) { return me * me; }
float Abs(float me);
/// Zero counts as positive.
constexpr float Sign(float me) { return me >= 0.0f ? 1.0f : -1.0f; }
float ToPowerOf(float me, float power);
/// The remainder has the sign of `me`.
float ModWithNegative(float me, float mod);
bool IsAlmostEqual(float me, float other, float tolerance = FLOAT_ERROR);
bool IsAlmostZero(float me, float tolerance = FLOAT_ERROR);
bool Comparison(float me, float other, ComparisonType comp);

// Rounding. Values that no int can hold saturate, and NaN gives 0.

/// Truncates toward zero.
int ToInt(float source);
int RoundUpToInt(float me);
/// Halves go away from zero.
int RoundToClosestInt(float me);
int ToIntIgnoreError(float me);
/// Truncates toward zero.
float RoundDownToDecimalPlace(float me, int decimalPlace);
float ClampNormalisedToSteps(float me, int steps);

// Ranges.

/// The upper bound is tested first, so bounds in the wrong order are allowed (unlike with std::clamp).
[[nodiscard]] constexpr float Clamp(float me, float min, float max) { return me > max ? max : me < min ? min : me; }
/// Clamps the caller's variable.
constexpr void Clamp(float* me, float min, float max) { *me = Clamp(*me, min, max); }
constexpr float ClampToCeiling(float me, float ceiling) { return me > ceiling ? ceiling : me; }
constexpr float ClampToFloor(float me, float floor) { return me < floor ? floor : me; }
constexpr bool InsideRange(float me, float min, float max) { return min <= me && me <= max; }
constexpr bool OutsideRange(float me, float min, float max) { return me > max || me < min; }
/// Into [lower bound, upper bound); the bounds may come in either order.
float Wrap(float me, float min, float max);

// Mapping. An input range may run either way and clamps the value; one of no width counts as its start.

float NormaliseFromRange(float me, float start, float end);
float Map(float me, float inputMin, float inputMax, float outPutMin, float outputMax);
float Map(float me, float inputMin, float inputMax, float outPutMin, float outputMax, TweenFunc easeFunc);
float MapUnbounded(float me, float inputMin, float inputMax, float outPutMin, float outputMax);
constexpr float MapNormal(float me, float outPutMin, float outputMax) {
    return (outputMax - outPutMin) * me + outPutMin;
}
float MapNormal(float me, float outPutMin, float outputMax, TweenFunc easeFunc);
float MapNormalEase(float me, TweenFunc easeFunc);
int MapToInt(float me, float inputMin, float inputMax, int outPutMin, int outputMax);

// Moving toward a target. No progress is clamped.

constexpr float Lerp(float me, float target, float progress) { return (target - me) * progress + me; }
/// Half a cosine wave: 0 at 0, 1 at 1.
float CosMap(float progress);
float LerpHalfCos(float me, float target, float progress);
float MoveToward(float me, float target, float delta);

// Damping. `smoothing` is the fraction of the gap that is left after 1/60 s, whatever the frame rate.

float DampToTarget(float me, float target, float smoothing, float dt);
/// Moves by the fraction that `DampToTarget` leaves.
float DampToTargetInverse(float me, float target, float smoothing, float dt);
float DampToZero(float me, float smoothing, float dt);

// Angles.

constexpr float ToDegrees(float me) { return me * 57.295776f; }
constexpr float ToRadians(float me) { return me * 0.017453292f; }
Vec2 DegreesToVector(float me);
Vec2 RadiansToVector(float me);
float SinOfDegrees(float me);
/// The sine, moved into 0 to 1.
float SinOfDegreesPositive(float me);
float CosOfDegrees(float me);
/// A rotation about the z axis.
Quat AngleToQuaternion(float me);
/// In [-180, 180].
float DegreesShortestArcTo(float me, float targetDegrees);
float DegreesLerpToward(float me, float targetDegrees, float lerpFactor);
float DegreesDampToward(float me, float targetDegrees, float lerpFactor, float dt);
float DegreesTurnToward(float me, float targetDegrees, float turnAmount);

// Draws from the global random source.

bool FractionChance(float me);
float PlusRandomAmount(float me, float range);
float PlusMinusRandomAmount(float me, float range);
/// Never closer to `me` than `excludeMiddle`.
float PlusMinusRandomAmount(float me, float range, float excludeMiddle);

// Vectors.

inline Vec2 ToVector2(float source) { return {source, source}; }
inline Vec2 ToVector2asX(float source) { return {source, 0.0f}; }
inline Vec2 ToVector2asY(float source) { return {0.0f, source}; }
inline Vec3 ToVector3(float source) { return {source, source, source}; }
inline Vec3 ToVector3asX(float source) { return {source, 0.0f, 0.0f}; }
inline Vec3 ToVector3asY(float source) { return {0.0f, source, 0.0f}; }
inline Vec3 ToVector3asZ(float source) { return {0.0f, 0.0f, source}; }
inline Vec3 ToVectorInX(float me) { return ToVector3asX(me); }
inline Vec3 ToVectorInY(float me) { return ToVector3asY(me); }
inline Vec3 ToVectorInZ(float me) { return ToVector3asZ(me); }

}  // namespace ExtensionsFloat
