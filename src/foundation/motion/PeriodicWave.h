#pragma once

#include "engine/core/Math.h"

class Fields;

/// What the waves of both kinds of periodic movement have in common.
struct PeriodicWave {
    enum class ApplyToType { POSITION, ROTATION };
    enum class CoordinateSystem { CARTESIAN, POLAR };

    ApplyToType m_applyTo = ApplyToType::POSITION;
    int m_steps = 1;
    float m_stepTransition = 1.0f;  ///< The part of each step that is spent moving.
    float m_period = 4.0f;          ///< Seconds.
    float m_periodOffset = 0.0f;    ///< In periods.
    Vec2 m_offset{6.0f, 0.0f};      ///< The whole displacement; or, when polar, a radius and a span in degrees.
    CoordinateSystem m_coordinates = CoordinateSystem::CARTESIAN;

    void Describe(Fields& fields);

    ApplyToType ApplyTo() const { return m_applyTo; }
    Vec2 Offset() const { return m_offset; }
    CoordinateSystem Coordinates() const { return m_coordinates; }
    float GetOffsetMag() const { return Math::Length(m_offset); }
    bool IsPositional() const { return m_applyTo == ApplyToType::POSITION; }
    bool IsPolar() const { return m_coordinates == CoordinateSystem::POLAR; }
    bool IsCircularMoving() const { return IsPositional() && IsPolar(); }
    bool IsLinearMoving() const { return IsPositional() && !IsPolar(); }

protected:
    Vec2 OffsetAt(float prog) const;
    float PolarRotAt(float prog) const { return IsPolar() ? prog * m_offset.y : 0.0f; }
};
