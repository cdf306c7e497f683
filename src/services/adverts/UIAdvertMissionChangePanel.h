#pragma once

#include <memory>
#include <string>

#include "home/ui/MissionChangePanel.h"
#include "services/adverts/AdOfferTimingConfig.h"

struct MissionInstance;

/// Slides in while the player picks a fish, offering to swap its mission for another after a rewarded advert. Left
/// alone for five seconds it slides away; a finished advert rolls through the mission kinds and lands on the new one,
/// and anything else shows the failure message.
class UIAdvertMissionChangePanel : public MissionChangePanel {
public:
    static constexpr int SECONDS_TO_SHOW_OFFER = 5;
    static constexpr const char* PLACEMENT = "mission_change";

    void Describe(Fields& fields) override;
    void ShowPanel(const std::string& selectedFish, std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot);
    void OnStartLoading();
    void OnButtonPressed();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSecond();
    void OnAdvertComplete(bool success);
    void ShowSucessState();

    std::shared_ptr<AdOfferTimingConfig::TimingSlot> m_currentTimingSlot;
};
