/*
 * Declares a movement asset that is asked for its offset at a given time and keeps no running
 * state. Each wave works out its own progress and passes it to its base class for the offset or
 * polar rotation.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/assets/Asset.h"
#include "foundation/motion/PeriodicWave.h"

/// Authored waves whose sum sways or circles a thing, at steady speeds.
class PeriodicMovement : public Asset {
public:
    struct Wave : PeriodicWave {
        bool m_centered = true;
        bool m_flipFlopped = true;

        void Describe(Fields& fields);

        bool Centered() const { return m_centered; }
        float GetFinalProg(float time) const;
        Vec2 GetOffset(float time) const { return OffsetAt(GetFinalProg(time)); }
        float GetPolarRot(float time) const { return PolarRotAt(GetFinalProg(time)); }
    };

    void Describe(Fields& fields) override;

    // The rotation is overwritten, not added to, and takes only the x part of the summed
    // rotational waves.
    Vec2 GetOffset(float time, float& rotation) const;
    bool HasMovement() const { return !m_waves.empty(); }
    // Without waves, this and HasPositionalMovement are false.
    bool HasCircularMovement() const { return std::ranges::any_of(m_waves, &Wave::IsPolar); }
    bool HasPositionalMovement() const { return std::ranges::any_of(m_waves, &Wave::IsPositional); }
    /// Null for an index out of range.
    const Wave* GetMovement(int index) const {
        return index >= 0 && index < std::ssize(m_waves) ? &m_waves[index] : nullptr;
    }

private:
    std::vector<Wave> m_waves;
};
