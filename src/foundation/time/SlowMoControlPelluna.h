#pragma once

#include "engine/core/Ref.h"

class SlowMoProps;

/// The game's hold on the time scale: the pause, a multiplier and one slow-motion effect. It runs later in the frame
/// than the framework's `SlowMoControl`, so its values are the ones in force.
class SlowMoControlPelluna {
public:
    /// Takes the present time scale and physics step as normal speed.
    void Init();
    /// Replaces any running effect. It runs on real time, through a pause too.
    void DoSloMo(Ref<SlowMoProps> props);
    void SetTimeScale(float factor) { m_timeScaleMultiplier = factor; }
    void ResetTimeScale() { m_timeScaleMultiplier = 1.0f; }
    float TimeScaleMultiplier() const { return m_timeScaleMultiplier; }

    void UpdateTimeScale(bool gamePaused);

private:
    float AdvanceEffect();

    Ref<SlowMoProps> m_currentEffect;
    float m_realTime = 0.0f;
    float m_timeScaleBase = 1.0f;
    float m_fixedTimestepBase = 0.0f;
    float m_timeScaleMultiplier = 1.0f;
};
