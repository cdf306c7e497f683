#pragma once

#include "engine/scene/Component.h"
#include "foundation/random/RandomRange.h"
#include "foundation/random/RegrowthSelectionParams.h"

/// An authored, randomised burst of force and spin that a character's body can play.
class CharacterTwitch : public Component {
public:
    void Describe(Fields& fields) override;

    RandomRange m_forceDirection;  ///< Degrees.
    RandomRange m_forceStrength;
    bool m_flipAlternateTwitches = false;
    RandomRange m_forcePeriod;  ///< Seconds.
    RandomRange m_torque;
    bool m_flipAlternateTorque = false;
    bool m_syncTorque = false;
    RandomRange m_torquePeriod;
    RandomRange m_playTime;
    RegrowthSelectionParams m_chance;
};
