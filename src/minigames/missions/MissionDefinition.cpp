/*
 * Binds the authored fields of missions and their classes, links each mission to its class by id,
 * and builds the objective text from both.
 */
#include "minigames/missions/MissionDefinition.h"

#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "minigames/missions/MissionManager.h"
#include "ui/localisation/StringTable.h"

void MissionDefinition::MissionClass::Describe(Fields& fields) {
    fields("m_id", m_id);
    fields("m_scope", m_scope);
    fields("m_progressType", m_progressType);
    fields("m_icon", m_icon);
    fields("m_color", m_color);
    fields("m_noisyProgress", m_noisyProgress);
    fields("m_pickup", m_pickup);
    fields("m_minTimeToComplete", m_minTimeToComplete);
    fields("m_maxTimeToComplete", m_maxTimeToComplete);
    fields.Term("m_objectiveText", m_objectiveText);
    fields.Term("m_objectiveTextPlural", m_objectiveTextPlural);
    fields("m_reward", m_reward);
}

void MissionDefinition::Describe(Fields& fields) {
    fields("m_id", m_id);
    fields("m_classId", m_classId);
    fields("m_targetProgress", m_targetProgress);
    fields("rewardValue", rewardValue);
}

// Keeps a pointer into the manager's classes, so the manager must have them loaded first and keep
// them in place.
void MissionDefinition::Init(const MissionManager& manager) { m_missionClass = manager.GetMissionClass(m_classId); }

std::string MissionDefinition::LocalisedObjective() const {
    // Needs a resolved class. A target of exactly 1 uses the singular term without a number; 5, or
    // 0, goes into the plural term.
    if (m_targetProgress == 1) return StringTable::Localise(ObjectiveText());
    return StringTable::LocaliseWithInsertions(ObjectiveTextPlural(), m_targetProgress);
}
