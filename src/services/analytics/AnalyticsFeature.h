#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "framework/save/StateSaveContainer.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/AnalyticsState.h"

/// One parameter of an event: integers and floats go as numbers, anything else by its text ("True" and "False" for
/// flags, an enumeration by its member's name).
using AnalyticsValue = std::variant<int, int64_t, float, double, bool, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

/// Turns the game's bus events and direct calls into analytics events, while the player allows tracking (asked at each
/// event), and keeps the lifetime advert earnings, whose crossing of the configured thresholds is an event too.
class AnalyticsFeature : public GameFeature {
public:
    struct UserData {
        std::string userId;
        int firstGameVersion = 0;
        int currentGameVersion = 0;
    };

    using GameFeature::GameFeature;
    ~AnalyticsFeature() override;

    bool LoadSettings() override;
    void Init() override;

    virtual void InitCustomListeners();
    virtual void RemoveCustomListeners();
    virtual void HandleAdEvent(const std::string& eventType, EventSender sender, GameFeatureArgs& args) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void LogModifyCurrency(const std::string& currency, int64_t delta, const std::string& itemId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void OnAnalyticsEvent(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    virtual void OnAdEarningsEvent(const std::string& eventType, EventSender sender, GameFeatureArgs& args);

    /// The "IsTrackingAllowed" query if one answers, else the consent feature's answer.
    bool IsTrackingAllowed() const;
    const UserData& GetUserData() const { return m_userData; }
    AnalyticsState& State() { return m_saveStateContainer->State(); }

protected:
    void ListenForCustomEvent(const std::string& name);
    void StopAllCustomEvents();
    void OnOnboardingStep(const StringEventArgs& args);
    void OnScreenOpened(const StringEventArgs& args);

    UserData m_userData;
    Ref<AnalyticsConfig> m_settings;
    std::set<std::string> m_trackedCustomEvents;
    std::unique_ptr<StateSaveContainer<AnalyticsState>> m_saveStateContainer;
};
