/*
 * Turns a count into ticks by arithmetic alone, with no state kept between calls. Plan fixes the
 * direction, the number of ticks and where the ramps meet the middle; At then answers for a single
 * tick. At reads the ramp lengths again, so both calls need the same pace.
 */
#include "ui/text/TallyPace.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "ui/text/TallyProps.h"

TallyPace TallyPace::Of(const TallyProps& props) {
    return {props.m_tickTimeMin,       props.m_tickTimeMax, props.m_ticksEaseFromSource,
            props.m_ticksEaseToTarget, props.m_maxTicksUp,  props.m_maxTicksDown};
}

TallyPace::Count TallyPace::Plan(int start, int target) const {
    Count count{start, target};
    const bool up = target >= start;
    count.direction = up ? 1 : -1;
    // With the default pace, 0 to 100 takes 30 ticks, and the slow end begins at tick 22.
    count.ticksTotal = std::min(std::abs(target - start), up ? maxTicksUp : maxTicksDown);
    count.downRamp = ticksEaseFromSource;
    count.upRamp = count.ticksTotal - ticksEaseToTarget;
    // In a short count the ramps would overlap, so they meet halfway and the middle vanishes. By
    // default, 0 to 5 gives (0 - 3) / 2 = -1 for both, and the five ticks show 1 to 5.
    if (count.upRamp < count.downRamp) count.upRamp = count.downRamp = (count.downRamp + count.upRamp) / 2;
    return count;
}

TallyPace::Tick TallyPace::At(const Count& count, int index) const {
    if (index < count.downRamp) {
        const float progress = Math::InverseLerp(0, float(ticksEaseFromSource), float(index));
        return {count.start + count.direction * index,
                Easing::Between(EaseType::OUT_CIRC, tickTimeMax, tickTimeMin, progress)};
    }
    if (index < count.upRamp) {
        const double from = count.start + count.direction * ticksEaseFromSource;
        const double to = count.target - count.direction * ticksEaseToTarget;
        // For 0 to 100 by default, the middle runs from 0 towards 92: tick 11 shows 92 * 11 / 22 =
        // 46.
        return {Math::TruncateToInt(from + (to - from) * (index - count.downRamp) / (count.upRamp - count.downRamp)),
                tickTimeMin};
    }
    // Zero-width when the end ramp is two ticks long, which the guarded inverse lerp turns into a finite wait.
    const float progress =
        Math::InverseLerp(float(count.ticksTotal - ticksEaseToTarget), float(count.ticksTotal - 2), float(index));
    // The last index, `ticksTotal - 1`, gives the target itself: from 0 to 100, tick 22 shows 93
    // and tick 29 shows 100.
    return {count.target - count.direction * (count.ticksTotal - index - 1),
            Easing::Between(EaseType::IN_CIRC, tickTimeMin, tickTimeMax, progress)};
}
