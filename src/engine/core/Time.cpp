#include "engine/core/Time.h"

#include <algorithm>

namespace {

constexpr int MAX_STEPS_PER_FRAME = 8;

struct Clocks {
    double now = 0, unscaledNow = 0;
    float delta = 0, unscaledDelta = 0;
    float scale = 1;
    float fixedDelta = Time::DEFAULT_FIXED_STEP;
    double owedSteps = 0;  ///< Counted in steps, so that a step that shrinks with the time scale causes no burst.
    int frame = 0;
    bool inFixedStep = false;
} s_clocks;

}  // namespace

namespace Time {

float Delta() { return s_clocks.inFixedStep ? s_clocks.fixedDelta : s_clocks.delta; }
float UnscaledDelta() { return s_clocks.unscaledDelta; }
float Now() { return static_cast<float>(s_clocks.now); }
float UnscaledNow() { return static_cast<float>(s_clocks.unscaledNow); }
double PreciseNow() { return s_clocks.now; }
double PreciseUnscaledNow() { return s_clocks.unscaledNow; }
int FrameCount() { return s_clocks.frame; }
float Scale() { return s_clocks.scale; }
void SetScale(float scale) { s_clocks.scale = scale > 0 ? scale : 0; }
float FixedDelta() { return s_clocks.fixedDelta; }
void SetFixedDelta(float step) { s_clocks.fixedDelta = step > 0 ? step : 0; }
float FixedStepProgress() { return static_cast<float>(std::clamp(s_clocks.owedSteps, 0.0, 1.0)); }

void BeginFrame(double realSeconds) {
    Clocks& c = s_clocks;
    ++c.frame;
    c.unscaledDelta = static_cast<float>(realSeconds);
    c.delta = std::min(c.unscaledDelta, MAX_DELTA) * c.scale;
    c.unscaledNow += realSeconds;
    c.now += c.delta;
    if (c.fixedDelta > 0) c.owedSteps = std::min<double>(c.owedSteps + c.delta / c.fixedDelta, MAX_STEPS_PER_FRAME);
}

bool NextFixedStep() {
    // The slack keeps a frame as long as a step at exactly one step, whatever the rounding.
    s_clocks.inFixedStep = s_clocks.fixedDelta > 0 && s_clocks.owedSteps > 0.99;
    if (s_clocks.inFixedStep) s_clocks.owedSteps -= 1;
    return s_clocks.inFixedStep;
}

void Reset() { s_clocks = {}; }

}  // namespace Time
