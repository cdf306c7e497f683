#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "ui/screens/UIPanelBase.h"

class Image;
class Label;
class UIButtonPelluna;
class UITallyText;
namespace Orvex {
class UITimerText;
}

/// The home's panel for the running live event, or for the clam's challenge when one runs: a card with the event's
/// art, colours and countdown above the lower band, and in the band either the price of a play of the event's prize
/// volcano with the token balance, or how many hidden creatures of the quest have been found. The rules behind the
/// numbers are the event's; the panel only shows them and hands its buttons to the home.
class UIEventPanel : public UIPanelBase {
public:
    static constexpr float POPUP_DELAY = 0.3f;  ///< Seconds after filling before the card pops up.
    static constexpr float POPUP_TIME = 0.3f;
    static constexpr float OTHER_RECESS_ALPHA = 0.25f;

    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

    void Init();
    /// Fills the panel for the clam challenge when one is active, else for the live event; nothing without either.
    void SetInfo();
    void ShowEventPopup(bool visible);
    void SetUpAttractors();
    void UpdateTimer();
    void ToMainButtons();
    void ToQuestButtons();
    void ToEventLaunch();
    /// The balance counts to the amount, after a play was paid for.
    void UpdateCurrency(int amount);
    bool IsTallying() const;
    void EnableInput();
    void DisableInput();
    void PressChallengePlantPrompt();

private:
    void OnSecond();
    TimeSpan GetTimTillEnd() const;
    void SetRecessColor(Color color);
    bool IsChallengeDecoPlaced() const;

    Ref<SceneObject> m_mainButtons;
    Ref<SceneObject> m_questButtons;
    Ref<Label> m_refreshDescription;
    Ref<SceneObject> m_questTarget;
    Ref<UIButtonPelluna> m_goButton;
    Ref<UIButtonPelluna> m_playButton;
    Ref<UIButtonPelluna> m_backButton;
    Ref<Label> m_price;
    Ref<UITallyText> m_balance;
    Ref<UITallyText> m_balanceHiddenObject;
    Ref<UITallyText> m_totalHiddenObject;
    Ref<Orvex::UITimerText> m_timerText;
    Ref<Orvex::UITimerText> m_timerTextHiddenObject;
    Ref<Image> m_costIcon;
    Ref<Image> m_eventIcon;
    Ref<Image> m_balanceIcon;
    Ref<Image> m_balanceIconHiddenObject;
    Ref<Image> m_eventPopup;
    Ref<SceneObject> m_miniGamePlantPrompt;
    std::vector<Ref<Image>> m_popupRecess;
    Ref<Image> m_eventImage;
    Ref<Label> m_eventTitle;
    Ref<Label> m_eventDescription;

    Tween m_popupTween;
    bool m_listening = false;
};
