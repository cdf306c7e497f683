#pragma once

#include <optional>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"

class Fields;

struct CameraNudgeParams {
    float m_magnitude = 0.0f;
    float m_period = 0.0f;  ///< Seconds.
    Curve m_curve;          ///< Over a progress of 0 to 1.

    void Describe(Fields& fields);
};

/// An offset that pushes in one direction along an authored curve. Its owner chooses the clock and applies the offset.
class CameraNudge {
public:
    /// Does nothing without parameters.
    void StartNudge(Vec2 dir, const CameraNudgeParams* param, float magModifier = 1.0f);
    void UpdateNudge(float dt);
    void Clear();
    Vec2 Offset() const { return m_offset; }

private:
    std::optional<CameraNudgeParams> m_params;
    Vec2 m_offset;
    Vec2 m_direction;
    float m_totalTimer = 0.0f;
    float m_magModifier = 1.0f;
};

namespace Orvex {
using ::CameraNudge;
using ::CameraNudgeParams;
}  // namespace Orvex
