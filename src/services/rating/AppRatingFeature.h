#pragma once

#include <memory>

#include "framework/host/GameFeature.h"
#include "framework/save/StateSaveContainer.h"
#include "services/rating/AppRatingSettings.h"
#include "services/rating/RatingData.h"

/// Decides when the player may be asked to rate the game, remembers the answer, opens the store's review when they
/// agree, and reports each step as an analytics event. A player who answered yes or no is never asked again.
class AppRatingFeature : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool LoadSettings() override;
    void Init() override;

    virtual void PlatformShowAppRating() = 0;

    RatingData& State() { return m_saveStateContainer->State(); }
    Ref<AppRatingSettings> Settings() const { return m_settings; }
    /// Strictly above the due point.
    bool IsTimeForRatingReminder(float trackedValue);
    void ReportRatingOffered();
    void AcceptAppRating();
    void DeclineRating();
    void SetRateUsReminder(float trackedValue);

protected:
    void Save() { m_saveStateContainer->SaveState(); }

    int m_promptInterval = 25;
    Ref<AppRatingSettings> m_settings;
    std::unique_ptr<StateSaveContainer<RatingData>> m_saveStateContainer;
};
