#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/SoundGroup.h"

class AssetBundle;

/// The cues that a piece of downloaded content brings for the game to play by name, such as a live event's banner
/// sound. Its groups are the bundle's own cues; creating them loads them and gives each the sound-effect bus unless
/// it names one, and removing them lets the bundle unload them.
class SoundGroupSet : public Asset {
public:
    static constexpr const char* DEFAULT_BUS = "SFX";

    void Describe(Fields& fields) override;

    const std::vector<std::string>& GroupNames() const { return m_groups; }
    bool HasCreatedGroups() const { return m_created; }
    /// The groups that the bundle lacks are logged and left out.
    void CreateGroups(const AssetBundle& bundle);
    void RemoveGroups();
    /// A created group of that name, or null.
    Ref<SoundGroup> Group(const std::string& name) const;

private:
    void AssignMissingBuses();

    std::vector<std::string> m_groups;
    std::vector<Ref<SoundGroup>> m_createdGroups;
    bool m_created = false;
};
