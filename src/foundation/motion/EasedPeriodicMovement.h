#pragma once

#include <algorithm>
#include <vector>

#include "foundation/animation/AnimationUtils.h"
#include "foundation/motion/PeriodicWave.h"

namespace Orvex {

/// The framework's periodic movement: a record rather than an asset, whose waves are eased, and which each user can
/// shift by a phase of its own.
class PeriodicMovement {
public:
    struct Wave : PeriodicWave {
        using Options = AnimationUtils::SteppedProgressOptionFlags;

        EaseType m_ease = EaseType::IN_OUT_SINE;
        float m_easeOvershoot = 1.0f;
        Options m_optionsFlags = Options::CENTERED | Options::FLIP_FLOP;

        void Describe(Fields& fields);

        float GetFinalProg(float time, float periodOffset) const;
        Vec2 GetOffset(float time, float periodOffset) const { return OffsetAt(GetFinalProg(time, periodOffset)); }
        float GetPolarRot(float time, float periodOffset) const { return PolarRotAt(GetFinalProg(time, periodOffset)); }
    };

    struct Pose {
        Vec2 position;
        Vec2 rotation;
    };

    void Describe(Fields& fields);

    Pose GetOffset(float time, float periodOffset) const;
    bool HasMovement() const { return !m_waves.empty(); }
    bool HasCircularMovement() const { return std::ranges::any_of(m_waves, &Wave::IsPolar); }
    bool HasPositionalMovement() const { return std::ranges::any_of(m_waves, &Wave::IsPositional); }
    /// Null for an index out of range.
    const Wave* GetMovement(int index) const {
        return index >= 0 && index < std::ssize(m_waves) ? &m_waves[index] : nullptr;
    }

private:
    std::vector<Wave> m_waves;
};

}  // namespace Orvex
