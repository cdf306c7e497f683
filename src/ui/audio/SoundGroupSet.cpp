/*
 * Turns the authored list of group names into sound groups loaded from a bundle, and finds them
 * again by name. `CreateGroups` does its work once, then gives the default bus to the groups that
 * name none. `RemoveGroups` drops the references and clears the flag, so that a later create loads
 * afresh. Before a create and after a remove, lookups return null.
 */
#include "ui/audio/SoundGroupSet.h"

#include "framework/diagnostics/Logging.h"
#include "platform/bundles/AssetBundle.h"

REGISTER_TYPE(SoundGroupSet);

void SoundGroupSet::Describe(Fields& fields) { fields("m_groups", m_groups); }

void SoundGroupSet::CreateGroups(const AssetBundle& bundle) {
    if (m_created) return;
    m_createdGroups.clear();
    for (const std::string& name : m_groups) {
        if (Ref<SoundGroup> group = bundle.LoadAsset<SoundGroup>(name)) {
            // A name listed twice is added twice, and `Group` returns the first.
            m_createdGroups.push_back(group);
        } else {
            Logging::LogError("Sound group set: no sound group named '" + name + "'.");
        }
    }
    // Set even when some names were not found, so those are not tried again until `RemoveGroups`
    // has run.
    m_created = true;
    AssignMissingBuses();
}

void SoundGroupSet::AssignMissingBuses() {
    // A bus exists from when it is first named, so the sound-effect bus is never missing.
    for (const Ref<SoundGroup>& group : m_createdGroups) {
        if (!group->Bus().empty()) continue;
        group->SetBus(DEFAULT_BUS);
        Logging::LogAlways("Assigned bus '{}' to group '{}'.", DEFAULT_BUS, group->Name());
    }
}

void SoundGroupSet::RemoveGroups() {
    m_createdGroups.clear();
    m_created = false;
}

Ref<SoundGroup> SoundGroupSet::Group(const std::string& name) const {
    for (const Ref<SoundGroup>& group : m_createdGroups) {
        if (group->Name() == name) return group;
    }
    return nullptr;
}
