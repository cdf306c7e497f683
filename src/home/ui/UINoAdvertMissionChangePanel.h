#pragma once

#include <string>

#include "home/ui/MissionChangePanel.h"

/// Slides in while the player picks a fish, to swap its mission for another without watching an advert (shown to
/// players who have adverts off). Pressed, it rolls through the mission kinds like a slot machine and lands on the
/// new one; left alone for five seconds, it slides away.
class UINoAdvertMissionChangePanel : public MissionChangePanel {
public:
    static constexpr int SECONDS_TO_SHOW_OFFER = 5;

    void Describe(Fields& fields) override;
    void ShowPanel(const std::string& fishId);
    void OnButtonPressed();
    void OnStartLoading();
    void ShowTick() { PopTick(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSecond();
};
