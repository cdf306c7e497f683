#pragma once

#include "foundation/extensions/ComparisonType.h"

/// `ExtensionsFloat` in double precision. Unlike there, an input range must have its lower bound first.
namespace ExtensionsDouble {

using EaseFunc = double (*)(double start, double end, double progress);

constexpr double FULL_REVOLUTION = 360.0;
constexpr double HALF_REVOLUTION = 180.0;
constexpr double DOUBLE_ERROR = 0.000001f;

// The factors are the single-precision ones, so that both forms agree on an angle.
constexpr double ToDegrees(double me) { return me * 57.295776f; }
constexpr double ToRadians(double me) { return me * 0.017453292f; }

constexpr float ToFloat(double me) { return static_cast<float>(me); }
constexpr double Squared(double me) { return me * me; }
double Abs(double me);
constexpr double Sign(double me) { return me >= 0.0 ? 1.0 : -1.0; }
bool Comparison(double me, double other, ComparisonType comp);

/// Truncates toward zero. Values that no int can hold saturate, and NaN gives 0.
int ToInt(double source);
int RoundUpToInt(double me);
double RoundDownToDecimalPlace(double me, int decimalPlace);

[[nodiscard]] constexpr double Clamp(double me, double min, double max) { return me > max ? max : me < min ? min : me; }
constexpr void Clamp(double* me, double min, double max) { *me = Clamp(*me, min, max); }
constexpr double ClampToCeiling(double me, double ceiling) { return me > ceiling ? ceiling : me; }
constexpr double ClampToFloor(double me, double floor) { return me < floor ? floor : me; }
constexpr bool InsideRange(double me, double min, double max) { return min <= me && me <= max; }
constexpr bool OutsideRange(double me, double min, double max) { return me > max || me < min; }
/// A value that is not finite gives the lower bound.
double Wrap(double me, double min, double max);

constexpr double Lerp(double me, double target, double progress) { return (target - me) * progress + me; }
constexpr double MoveToward(double me, double target, double delta) { return me + Clamp(target - me, -delta, delta); }

double NormaliseFromRange(double me, double min, double max);
double Map(double me, double inputMin, double inputMax, double outPutMin, double outputMax);
double Map(double me, double inputMin, double inputMax, double outPutMin, double outputMax, EaseFunc easeFunc);
double MapUnbounded(double me, double inputMin, double inputMax, double outPutMin, double outputMax);
constexpr double MapNormal(double me, double outPutMin, double outputMax) { return Lerp(outPutMin, outputMax, me); }
double MapNormal(double me, double outPutMin, double outputMax, EaseFunc easeFunc);
double MapNormalEase(double me, EaseFunc easeFunc);
int MapToInt(double me, double inputMin, double inputMax, int outPutMin, int outputMax);

bool FractionChance(double me);
double PlusRandomAmount(double me, double range);
double PlusMinusRandomAmount(double me, double range);

}  // namespace ExtensionsDouble
