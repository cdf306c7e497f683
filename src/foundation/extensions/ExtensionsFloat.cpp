/*
 * Implements the float helpers that need the maths library, the random source or the
 * double-precision code. The mapping functions reduce a value to a progress of 0 to 1 and then
 * interpolate or ease it, the damping functions share one exponential decay, and the turning
 * functions share one shortest-arc calculation. No state is kept here, but the random helpers
 * advance the global random sequence.
 */
#include "foundation/extensions/ExtensionsFloat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "foundation/extensions/ExtensionsDouble.h"

namespace ExtensionsFloat {

namespace {

constexpr float DAMPING_FRAME_RATE = 60.0f;

// The exponent counts steps of 1/60 s, so two short frames decay as much as one long one: a
// smoothing of 0.9 leaves 0.81 after 1/30 s.
float FractionLeft(float smoothing, float dt) { return std::pow(smoothing, dt * DAMPING_FRAME_RATE); }

}  // namespace

float Abs(float me) { return std::abs(me); }
float ToPowerOf(float me, float power) { return std::pow(me, power); }
float ModWithNegative(float me, float mod) { return std::fmod(me, mod); }
bool IsAlmostEqual(float me, float other, float tolerance) { return std::abs(me - other) < tolerance; }
bool IsAlmostZero(float me, float tolerance) { return std::abs(me) < tolerance; }
bool Comparison(float me, float other, ComparisonType comp) { return CompareBy(comp, me, other); }

int ToInt(float source) { return Math::TruncateToInt(source); }
int RoundUpToInt(float me) { return ToInt(std::ceil(me)); }
int RoundToClosestInt(float me) { return ToInt(me + 0.5f * Sign(me)); }
int ToIntIgnoreError(float me) { return RoundToClosestInt(me); }

// 1.239 to 2 places becomes 123.9, then 123, then 1.23. The scaled value passes through an int, so
// it has to fit in one.
float RoundDownToDecimalPlace(float me, int decimalPlace) {
    const float scale = std::pow(10.0f, static_cast<float>(decimalPlace));
    return static_cast<float>(ToInt(scale * me)) / scale;
}

// Snaps toward zero to a multiple of 1/steps: 0.6 in 4 steps becomes 2.4, then 2, then 0.5. Values
// outside 0 to 1 are not limited.
float ClampNormalisedToSteps(float me, int steps) {
    if (steps == 0) return 0.0f;
    const auto count = static_cast<float>(steps);
    return static_cast<float>(ToInt(count * me)) / count;
}

float Wrap(float me, float min, float max) {
    const auto wrapped = static_cast<float>(ExtensionsDouble::Wrap(me, min, max));
    // A value just below the upper bound can round up to it.
    return wrapped >= std::max(min, max) ? std::min(min, max) : wrapped;
}

float NormaliseFromRange(float me, float start, float end) {
    // Without this, a range of no width would divide zero by zero and give NaN.
    if (start == end) return 0.0f;
    // The clamp needs sorted bounds, but the division keeps the range's direction: 7.5 in 10 to 0
    // gives -2.5 / -10 = 0.25.
    return (Clamp(me, std::min(start, end), std::max(start, end)) - start) / (end - start);
}

float Map(float me, float inputMin, float inputMax, float outPutMin, float outputMax) {
    return MapNormal(NormaliseFromRange(me, inputMin, inputMax), outPutMin, outputMax);
}

float Map(float me, float inputMin, float inputMax, float outPutMin, float outputMax, TweenFunc easeFunc) {
    return easeFunc(outPutMin, outputMax, NormaliseFromRange(me, inputMin, inputMax));
}

// Extrapolates outside the input range: 15 in 0 to 10, mapped to 0 to 100, gives 150.
float MapUnbounded(float me, float inputMin, float inputMax, float outPutMin, float outputMax) {
    if (inputMin == inputMax) return outPutMin;
    return MapNormal((me - inputMin) / (inputMax - inputMin), outPutMin, outputMax);
}

float MapNormal(float me, float outPutMin, float outputMax, TweenFunc easeFunc) {
    return easeFunc(outPutMin, outputMax, me);
}

float MapNormalEase(float me, TweenFunc easeFunc) { return easeFunc(0.0f, 1.0f, me); }

// Truncates, so the far end of a rising output from 0 is reached only at the end of the input:
// 0.99 of the way to 10 gives 9.
int MapToInt(float me, float inputMin, float inputMax, int outPutMin, int outputMax) {
    return ToInt(Map(me, inputMin, inputMax, static_cast<float>(outPutMin), static_cast<float>(outputMax)));
}

// The shift by half a wave makes the curve start at its lowest point: 0.25 gives about 0.146 and
// 0.5 gives 0.5.
float CosMap(float progress) { return (std::cos(progress * Math::PI + Math::PI) + 1.0f) * 0.5f; }

float LerpHalfCos(float me, float target, float progress) { return Lerp(me, target, CosMap(progress)); }
float MoveToward(float me, float target, float delta) { return me + Clamp(target - me, -delta, delta); }

float DampToTarget(float me, float target, float smoothing, float dt) {
    // Lerp does not limit its progress. A smoothing above 1 would make it negative and push the
    // value away from the target; the clamp holds the value still instead.
    return Lerp(me, target, Clamp(1.0f - FractionLeft(smoothing, dt), 0.0f, 1.0f));
}

float DampToTargetInverse(float me, float target, float smoothing, float dt) {
    return Lerp(me, target, Clamp(FractionLeft(smoothing, dt), 0.0f, 1.0f));
}

float DampToZero(float me, float smoothing, float dt) { return me * FractionLeft(smoothing, dt); }

Vec2 DegreesToVector(float me) { return RadiansToVector(ToRadians(me)); }
Vec2 RadiansToVector(float me) { return {std::cos(me), std::sin(me)}; }
float SinOfDegrees(float me) { return std::sin(ToRadians(me)); }
float SinOfDegreesPositive(float me) { return SinOfDegrees(me) * 0.5f + 0.5f; }
float CosOfDegrees(float me) { return std::cos(ToRadians(me)); }
Quat AngleToQuaternion(float me) { return Math::RotationZ(me); }

// From 350 to 10 the difference is -340, which becomes 20. Taking remainders first means that at
// most two corrections are needed, however many turns the inputs hold.
float DegreesShortestArcTo(float me, float targetDegrees) {
    // Remainders of opposite signs can lie almost two turns apart.
    float arc = std::fmod(targetDegrees, FULL_REVOLUTION) - std::fmod(me, FULL_REVOLUTION);
    while (arc > HALF_REVOLUTION) arc -= FULL_REVOLUTION;
    while (arc < -HALF_REVOLUTION) arc += FULL_REVOLUTION;
    return arc;
}

float DegreesLerpToward(float me, float targetDegrees, float lerpFactor) {
    return me + DegreesShortestArcTo(me, targetDegrees) * lerpFactor;
}

float DegreesDampToward(float me, float targetDegrees, float lerpFactor, float dt) {
    return DegreesLerpToward(me, targetDegrees, Clamp(1.0f - FractionLeft(lerpFactor, dt), 0.0f, 1.0f));
}

float DegreesTurnToward(float me, float targetDegrees, float turnAmount) {
    const float arc = DegreesShortestArcTo(me, targetDegrees);
    // A step that would pass the target returns the target as given, so 350 turned 30 toward 10
    // gives 10, not 370. Shorter steps are not wrapped and may pass 360.
    return std::abs(arc) < turnAmount ? targetDegrees : me + Sign(arc) * turnAmount;
}

bool FractionChance(float me) { return Random::Value() < me; }
float PlusRandomAmount(float me, float range) { return Random::Value() * range + me; }
float PlusMinusRandomAmount(float me, float range) { return me - range + Random::Value() * range * 2.0f; }

// Takes two draws, first the distance and then the side. With a range of 10 and a middle of 4, a
// first draw of 0.5 gives a distance of 7.
float PlusMinusRandomAmount(float me, float range, float excludeMiddle) {
    const float amount = (range - excludeMiddle) * Random::Value() + excludeMiddle;
    return Random::Value() > 0.5f ? me + amount : me - amount;
}

}  // namespace ExtensionsFloat
