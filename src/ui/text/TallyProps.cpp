/*
 * Binds the tunable pace and sounds of a counting text to their content names. Sounds are bound as
 * cues and the rest as plain fields; TallyPace::Of copies the pace part from here.
 */
#include "ui/text/TallyProps.h"

REGISTER_TYPE(TallyProps);

void TallyProps::Describe(Fields& fields) {
    fields("m_tickTimeMin", m_tickTimeMin);
    fields("m_tickTimeMax", m_tickTimeMax);
    fields("m_ticksEaseToTarget", m_ticksEaseToTarget);
    fields("m_ticksEaseFromSource", m_ticksEaseFromSource);
    fields("m_firstTickDelay", m_firstTickDelay);
    fields("m_endingDelay", m_endingDelay);
    fields("m_maxTicksDown", m_maxTicksDown);
    fields("m_maxTicksUp", m_maxTicksUp);
    fields.Cue("m_soundComplete", m_soundComplete);
    fields.Cue("m_soundCompleteDown", m_soundCompleteDown);
    fields.Cue("m_soundTick", m_soundTick);
    fields("m_soundVolume", m_soundVolume);
    fields("m_soundPitch", m_soundPitch);
}
