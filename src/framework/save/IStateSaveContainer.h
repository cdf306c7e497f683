#pragma once

#include <string>

#include "engine/core/Tracked.h"

class FeatureManager;
class IGameSave;
class StateSaveFeatureSettings;
struct GatherSaveDataArgs;
struct StateSaveBase;

/// All that a StateSaveContainer does without knowing the type of its record.
class IStateSaveContainer : public Tracked {
public:
    IStateSaveContainer(const IStateSaveContainer&) = delete;
    virtual ~IStateSaveContainer() = default;

    const std::string& Key() const { return m_key; }
    /// Replaces the record with the stored one, or with a new one if that is absent or unreadable.
    void LoadState();
    /// Puts the record into the store, without a flush. One that was never loaded is not written, as that would
    /// overwrite the player's.
    void SaveState();
    /// Throws before the record has been loaded, replaced or cleared.
    StateSaveBase& GetStateObject();

protected:
    explicit IStateSaveContainer(std::string key) : m_key(std::move(key)) {}

    static bool NamesSaveKey(const StateSaveFeatureSettings* settings);
    /// False, with an error, if the manager shares no store.
    bool Subscribe(FeatureManager& featureManager);
    void RequireLoaded() const;

    virtual StateSaveBase& Record() = 0;
    virtual void ResetRecord() = 0;

    bool m_isLoaded = false;

private:
    void OnSupportDataGather(GatherSaveDataArgs& args);

    std::string m_key;
    IGameSave* m_gameSave = nullptr;
};
