#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Curve.h"

class Fields;

/// The framework's hold on the time scale: named modifiers, multiplied with one slow-motion effect. The physics step
/// is scaled along with the time, so that slow motion stays smooth.
class SlowMoControl {
public:
    /// An effect runs on real time, so it lasts as long however far it slows the game.
    class SlowMoEffectBase {
    public:
        virtual ~SlowMoEffectBase() = default;

        /// Advances the effect and gives its speed factor, or -1 once it is over.
        float GetSlomo(float unscaledDelta);

        float m_life = 0.0f;
        float m_duration = 0.1f;

    protected:
        virtual float InternalGetSlomo(float progress) const = 0;
    };

    class SlowMoCurve : public SlowMoEffectBase {
    public:
        void Describe(Fields& fields);

        Curve m_curve;  ///< The speed factor over a progress of 0 to 1.

    protected:
        float InternalGetSlomo(float progress) const override { return m_curve.Evaluate(progress); }
    };

    struct TimeScaleMod {
        std::string context;
        float mod = 1.0f;
    };

    /// Takes the present time scale and physics step as normal speed.
    void Init();
    /// Runs a copy of the effect from its start, in place of any other.
    void DoSloMo(const SlowMoCurve* effect);

    void SetTimeScaleMod(const std::string& context, float factor);
    void ReleaseTimeScaleMod(const std::string& context);
    float GetCumulativeMod() const;
    /// Removes the modifiers; a running effect goes on.
    void ResetTimeScale() { m_timescaleMods.clear(); }

    void UpdateTimeScale();

    /// The physics step at normal speed.
    float FixedTimestepBase() const { return m_fixedTimestepBase; }

private:
    float AdvanceEffect();

    std::optional<SlowMoCurve> m_currentEffect;
    float m_timeScaleBase = 1.0f;
    float m_fixedTimestepBase = 0.0f;
    std::vector<TimeScaleMod> m_timescaleMods;
};
