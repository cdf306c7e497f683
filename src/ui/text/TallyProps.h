#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "foundation/random/RangeNormaliser.h"

/// The pace and the sounds of a counting text. Times are seconds.
class TallyProps : public Asset {
public:
    void Describe(Fields& fields) override;

    float m_tickTimeMin = 1.0f / 30;
    float m_tickTimeMax = 0.3f;
    int m_ticksEaseToTarget = 8;
    int m_ticksEaseFromSource = 0;
    float m_firstTickDelay = 0.4f;
    float m_endingDelay = 0.2f;
    int m_maxTicksDown = 12;
    int m_maxTicksUp = 30;
    std::string m_soundComplete;
    std::string m_soundCompleteDown;  ///< Plays as a count down starts.
    std::string m_soundTick;
    RangeNormaliser m_soundVolume;  ///< From the tick's number, as is the pitch.
    RangeNormaliser m_soundPitch;
};
