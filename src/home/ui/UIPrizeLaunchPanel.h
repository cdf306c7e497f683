#pragma once

#include <string>

#include "ui/screens/UIPanelBase.h"

class Label;
class UIButtonPelluna;
namespace Orvex {
class UITimerText;
}

/// The prize machine's panel in the home screen's lower band: the price of a play, the refresh of the prizes with its
/// cost and the time until they change by themselves, and the go button once a play is paid for.
class UIPrizeLaunchPanel : public UIPanelBase {
public:
    static constexpr Color PRICE_COLOR{1, 0.57f, 0.734f, 1};

    void Describe(Fields& fields) override;
    void Init();
    void Show() override;
    void ToMainButtons();
    void SetUpAttractors();
    /// Once a second while the home screen shows.
    void UpdateTime();
    /// True when the cost shown has changed.
    bool UpdateRefreshCost();
    void ShowInfoNewPrizes();
    void StartLaunch();
    void ReadyToLaunch();

    /// The play's price and the refresh's, as the offers stand now.
    void UpdatePrices();
    /// A play costs shells; a refresh costs gems.
    static std::string PlayPriceText(int shells) { return "<sprite=0>" + std::to_string(shells); }
    static std::string RefreshPriceText(int gems) { return "<sprite=1>" + std::to_string(gems); }

private:
    static bool RefreshUnlocked();

    Ref<SceneObject> m_mainButtons;
    Ref<SceneObject> m_refreshButtonInformation;
    Ref<SceneObject> m_defaultPrizecanoText;
    Ref<SceneObject> m_refreshTimeDescription;
    Ref<SceneObject> m_info;
    Ref<UIButtonPelluna> m_goButton;
    Ref<UIButtonPelluna> m_playButton;
    Ref<UIButtonPelluna> m_refreshButton;
    Ref<Label> m_price;
    Ref<Label> m_refreshPrizesCost;
    Ref<Orvex::UITimerText> m_refreshTime;
    int m_refreshCost = -1;  ///< So that the first update always writes the label.
};
