#pragma once

#include "engine/core/Fields.h"

class ITimeManager;

namespace Orvex::Economy {

/// Decides when one set of prizes gives way to the next.
class PrizeRollover {
public:
    enum class RolloverStyle {
        FIXED_INTERVAL_LOCK,              ///< Not supported.
        INTERVAL_LOCK_ON_FIRST_ROLLOVER,  ///< Whole intervals from the first rollover, whenever the game is played.
        NO_INTERVAL_LOCK,                 ///< One interval after each rollover.
    };

    struct Settings {
        void Describe(Fields& fields);

        RolloverStyle m_style = RolloverStyle::INTERVAL_LOCK_ON_FIRST_ROLLOVER;
        float m_intervalHours = 24;
        float m_fixedOffsetHours = 0;
        std::vector<float> m_initialIntervalOverride;
    };

    /// Milliseconds of local time since 1970; 0 before the first rollover.
    struct State {
        void Describe(Fields& fields);

        int64_t rolloverTime = 0;
        int64_t referenceTime = 0;
    };

    /// The settings, clock and state stay the caller's, who saves the state and calls this again after replacing it.
    void Init(const Settings& settings, Action<> onRollover, const ITimeManager& time, State& state);

    /// Both as of the last Init, update or rollover.
    TimeSpan TimeTillRollover() const { return m_toRollover; }
    bool IsReadyToRollover() const { return m_toRollover < TimeSpan(); }

    /// True if it rolled over.
    bool UpdateRollover();
    void ForceRollover() { Rollover(); }
    TimeSpan GetCurrentInterval() const { return TimeSpan::FromHours(m_settings->m_intervalHours); }

private:
    void CalcToRollover();
    void Rollover();
    DateTime RolloverTimeAt(DateTime now) const;

    Action<> m_onRollover;
    const ITimeManager* m_time = nullptr;
    State* m_state = nullptr;
    const Settings* m_settings = nullptr;
    TimeSpan m_toRollover;
};

}  // namespace Orvex::Economy
