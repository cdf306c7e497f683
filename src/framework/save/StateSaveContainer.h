#pragma once

#include <memory>

#include "framework/save/IStateSaveContainer.h"
#include "framework/save/StateSaveBase.h"
#include "framework/save/StateSaveFeatureSettings.h"

/// One saved record under one key. It is written at every save point and read again on a restart, for as long as its
/// owner keeps the container. Loading replaces the record's contents, so never keep a pointer into it.
///
///     m_save = StateSaveContainer<ClamSave>::CreateWithKey("clam", GameOrvex::FeatureManager());
///     m_save->LoadState();
///     m_save->State().pearls += 1;
template <class T>
class StateSaveContainer : public IStateSaveContainer {
public:
    /// Null, with an error, if the manager shares no store. It does not load.
    static std::unique_ptr<StateSaveContainer> CreateWithKey(std::string saveKey, FeatureManager& featureManager) {
        std::unique_ptr<StateSaveContainer> container(new StateSaveContainer(std::move(saveKey)));
        if (!container->Subscribe(featureManager)) return nullptr;
        return container;
    }

    /// Also null, with an error, if the settings name no key.
    static std::unique_ptr<StateSaveContainer> CreateFromSettings(const StateSaveFeatureSettings* settings,
                                                                  FeatureManager& featureManager) {
        return NamesSaveKey(settings) ? CreateWithKey(settings->saveKey, featureManager) : nullptr;
    }

    T& State() {
        RequireLoaded();
        return m_state;
    }

    /// Neither of these writes anything.
    void ReplaceState(T newState) {
        m_state = std::move(newState);
        m_isLoaded = true;
    }
    void ClearState() { ReplaceState(T()); }

private:
    explicit StateSaveContainer(std::string key) : IStateSaveContainer(std::move(key)) {}

    StateSaveBase& Record() override { return m_state; }
    void ResetRecord() override { m_state = T(); }

    T m_state;
};
