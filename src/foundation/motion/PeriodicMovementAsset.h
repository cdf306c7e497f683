/*
 * Wraps one movement in an asset and answers pose queries from the time and period offset passed
 * in, so sharing it needs no per-user state.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "foundation/motion/EasedPeriodicMovement.h"

/// An eased sway that several things share.
class PeriodicMovementAsset : public Asset {
public:
    void Describe(Fields& fields) override;

    Orvex::PeriodicMovement::Pose GetMovement(float time, float periodOffset) const {
        return m_movement.GetOffset(time, periodOffset);
    }

private:
    Orvex::PeriodicMovement m_movement;
};
