/*
 * Fills a card and its button band from either the clam challenge or the live event, with the
 * challenge taking precedence when both run. SetInfo() copies colours, texts and sprites from that
 * source, picks the main or the quest buttons, and pops the card up after a short delay. Between
 * fills, a one-second callback held while the panel is enabled refreshes the countdown. The source
 * is looked up afresh through Game at each use, so the panel keeps no manager of its own, and a
 * missing game or event reads as nothing to show.
 */
#include "live/events/ui/UIEventPanel.h"

#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/LiveEventTimeState.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITallyText.h"
#include "ui/text/UITimerText.h"

REGISTER_TYPE(UIEventPanel);

namespace {

LiveEventPelluna* Events() { return Game::Instance() ? Game::LiveEvents() : nullptr; }

// Null unless a challenge is running, so callers can use the result both as the test and as the
// source of the data.
Ref<ClamChallengeManager> ActiveChallenge() {
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    return challenges && challenges->HasActiveClamChallange() ? challenges : nullptr;
}

bool EventActive() {
    const LiveEventPelluna* events = Events();
    return events && events->IsEventActive();
}

// Strings of different length compare unequal, so an empty ID matches just another empty one.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void UIEventPanel::Describe(Fields& fields) {
    fields.Required("m_mainButtons", m_mainButtons);
    fields.Required("m_questButtons", m_questButtons);
    fields.Required("m_refreshDescription", m_refreshDescription);
    fields.Required("m_questTarget", m_questTarget);
    fields.Required("m_goButton", m_goButton);
    fields.Required("m_playButton", m_playButton);
    fields.Required("m_backButton", m_backButton);
    fields.Required("m_price", m_price);
    fields.Required("m_balance", m_balance);
    fields.Required("m_balanceHiddenObject", m_balanceHiddenObject);
    fields.Required("m_totalHiddenObject", m_totalHiddenObject);
    fields.Required("m_timerText", m_timerText);
    fields.Required("m_timerTextHiddenObject", m_timerTextHiddenObject);
    fields.Required("m_costIcon", m_costIcon);
    fields.Required("m_eventIcon", m_eventIcon);
    fields.Required("m_balanceIcon", m_balanceIcon);
    fields.Required("m_balanceIconHiddenObject", m_balanceIconHiddenObject);
    fields.Required("m_eventPopup", m_eventPopup);
    fields.Required("m_miniGamePlantPrompt", m_miniGamePlantPrompt);
    // The one optional reference: a card may come without recess images, and SetRecessColor()
    // skips empty slots in the list.
    fields("m_popupRecess", m_popupRecess);
    fields.Required("m_eventImage", m_eventImage);
    fields.Required("m_eventTitle", m_eventTitle);
    fields.Required("m_eventDescription", m_eventDescription);
    fields.Callable("PressChallengePlantPrompt", this, &UIEventPanel::PressChallengePlantPrompt);
}

void UIEventPanel::Init() {
    Hide();
    m_goButton->ManualInit();
    m_playButton->ManualInit();
    m_balance->Init();
}

void UIEventPanel::OnEnabled() {
    // The flag pairs each registration with one removal in OnDisabled(), even if OnEnabled() runs
    // twice in a row.
    if (!std::exchange(m_listening, true))
        GameOrvex::TimeManager().RegisterOnSecondSynced({this, &UIEventPanel::OnSecond});
    SetUpAttractors();
    EnableInput();
}

void UIEventPanel::OnDisabled() {
    if (std::exchange(m_listening, false)) {
        GameOrvex::TimeManager().UnregisterOnSecondSynced({this, &UIEventPanel::OnSecond});
    }
}

void UIEventPanel::SetInfo() {
    LiveEventPelluna* events = Events();
    const Ref<ClamChallengeManager> challenge = ActiveChallenge();
    const bool eventActive = EventActive();
    // With neither source the panel keeps its former contents and no card pops up. Past this line
    // a missing challenge means that the event is active, which the second branch relies on.
    if (!challenge && !eventActive) return;
    // Runs for a challenge too, as long as the events object exists, even when no live event is
    // active.
    if (events) events->AcknowledgeCalendar();

    if (challenge) {
        m_eventPopup->SetColor(challenge->BackingColor());
        SetRecessColor(challenge->RecessColor());
        m_playButton->SetColor(challenge->ButtonColor());
        // A missing sprite leaves the one already on the image; the other art below is handled the
        // same way.
        if (challenge->Icon()) m_eventIcon->SetSprite(challenge->Icon());
        m_eventDescription->SetText(challenge->GetIntroText());
        m_eventDescription->SetColor(challenge->TextColor());
        m_refreshDescription->SetText(StringTable::Localise("GAME/EVENT_ENDS_CHALLENGE"));
        if (challenge->FeatureArt()) m_eventImage->SetSprite(challenge->FeatureArt());
        ToQuestButtons();
        m_eventTitle->SetText(StringTable::Localise(ClamChallengeManager::TERM_TITLE));
        m_eventTitle->SetColor(challenge->TitleColor());
        // The prompt is for a player who has yet to place the decoration of the challenge's
        // minigame.
        m_miniGamePlantPrompt->SetActive(!IsChallengeDecoPlaced());
    } else if (events) {
        m_eventPopup->SetColor(events->GetBackingColor());
        SetRecessColor(events->GetRecessColor());
        m_playButton->SetColor(events->GetButtonColor());
        m_price->SetText(std::to_string(events->GetPrizecanoPrice()));
        m_price->SetColor(events->GetTextColor());
        if (events->GetIcon()) m_eventIcon->SetSprite(events->GetIcon());
        m_eventDescription->SetText(StringTable::Localise(LiveEventDefinitionPelluna::TERM_INTRO));
        m_eventDescription->SetColor(events->GetTextColor());
        m_refreshDescription->SetText(StringTable::Localise("GAME/EVENT_ENDS"));
        if (events->GetFeatureArt()) m_eventImage->SetSprite(events->GetFeatureArt());
        if (const Ref<Sprite> token = events->GetCurrencyIcon()) {
            m_costIcon->SetSprite(token);
            m_balanceIcon->SetSprite(token);
        }
        // Jumps to the value without counting; UpdateCurrency() is the way to let the balance
        // count.
        m_balance->SetTargetValueImmediate(events->GetCurrency());
        if (events->IsEventQuest()) {
            if (events->GetEmblem()) m_balanceIconHiddenObject->SetSprite(events->GetEmblem());
            m_balanceHiddenObject->SetTargetValueImmediate(events->GetQuestHiddenObjectNumberFound());
            m_totalHiddenObject->SetTargetValueImmediate(events->GetQuestTarget());
            ToQuestButtons();
        } else {
            ToMainButtons();
        }
        m_eventTitle->SetText(StringTable::Localise(LiveEventDefinition::TERM_TITLE));
        m_eventTitle->SetColor(events->GetTitleColor());
    }
    UpdateTimer();
    // Comes last, so that the card grows with its new contents already in place.
    Tween::DelayedCall(Owner(), POPUP_DELAY, {this, [this] { ShowEventPopup(true); }});
}

void UIEventPanel::SetRecessColor(Color color) {
    for (size_t i = 0; i < m_popupRecess.size(); ++i) {
        if (!m_popupRecess[i]) continue;
        Color tint = color;
        // The first recess keeps the alpha of the given colour, those after it get
        // OTHER_RECESS_ALPHA. With an alpha of 1 and three images the result is 1, 0.25 and 0.25.
        if (i > 0) tint.a = OTHER_RECESS_ALPHA;
        m_popupRecess[i]->SetColor(tint);
    }
}

// Compares the minigame of the challenge's quest with that of each decoration in the aquarium,
// ignoring case. Without a current challenge or an aquarium the answer is false, which makes
// SetInfo() show the prompt.
bool UIEventPanel::IsChallengeDecoPlaced() const {
    const Ref<ClamChallengeManager> challenge = ActiveChallenge();
    const Ref<::Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    if (!challenge || !challenge->CurrentChallenge() || !aquarium) return false;
    const std::string minigame = challenge->CurrentChallenge()->quest.MinigameName();
    return std::ranges::any_of(aquarium->GrabMinigameDecos(), [&](const Ref<AquariumDecorationBase>& deco) {
        return deco && SameIgnoringCase(deco->MinigameID(), minigame);
    });
}

void UIEventPanel::ShowEventPopup(bool visible) {
    const Ref<SceneObject> popup = m_eventPopup->Owner();
    // A tween left over from the opposite call would compete for the scale, and a closing one
    // would switch the card off at its end although it had just been opened again.
    m_popupTween.Cancel();
    Tween::CancelAll(popup);
    if (visible) {
        popup->SetLocalScale(Vec3(0));
        popup->SetActive(true);
        m_popupTween = Tween::Scale(popup, Vec3(1), POPUP_TIME).Ease(EaseType::OUT_BACK);
    } else if (popup->ActiveSelf()) {
        // The card is switched off when the shrinking is over, since an inactive card could not
        // show it. A card that is already inactive is left alone.
        m_popupTween = Tween::Scale(popup, Vec3(0), POPUP_TIME)
                           .Ease(EaseType::IN_BACK)
                           .OnComplete({this, [this] { m_eventPopup->Owner()->SetActive(false); }});
    }
}

void UIEventPanel::SetUpAttractors() {
    LiveEventPelluna* events = Events();
    // Nothing changes for a challenge without an active live event, as the price and the tokens
    // belong to the event.
    if (!events || !events->IsEventActive()) return;
    m_playButton->SetAttract(events->CanAffordEventcano());
    m_price->SetColor(events->GetTextColor());
}

TimeSpan UIEventPanel::GetTimTillEnd() const {
    // Same precedence as SetInfo(), so the countdown belongs to the source on show. A challenge
    // without timing, or no source at all, gives zero, which UpdateTimer() turns into the
    // "GAME/NOW" text.
    if (const Ref<ClamChallengeManager> challenge = ActiveChallenge()) {
        const std::optional<LiveEventTimeState>& timing = challenge->GetTimingState();
        return timing ? timing->GetTimeTillEventEnds(true) : TimeSpan{};
    }
    const LiveEventPelluna* events = Events();
    return events ? events->GetTimeTillEventEnds() : TimeSpan{};
}

void UIEventPanel::UpdateTimer() {
    const TimeSpan left = GetTimTillEnd();
    // Both labels are written whichever button group is up, so changing the group does not bring
    // up an old time.
    for (const Ref<Orvex::UITimerText>& timer : {m_timerText, m_timerTextHiddenObject}) {
        if (left > TimeSpan{}) {
            timer->Set(left, true, 3, true);
        } else {
            timer->SetText(StringTable::Localise("GAME/NOW"));
        }
    }
}

void UIEventPanel::OnSecond() {
    // Skips the work while neither countdown is visible. SetInfo() calls UpdateTimer() itself, so
    // a freshly filled panel does not wait for the next tick.
    if (m_timerText->Owner()->ActiveInHierarchy() || m_timerTextHiddenObject->Owner()->ActiveInHierarchy()) {
        UpdateTimer();
    }
}

void UIEventPanel::ToMainButtons() {
    // The heading and the back button are switched on again here because ToEventLaunch() hides
    // them.
    m_refreshDescription->Owner()->SetActive(true);
    m_backButton->Owner()->SetActive(true);
    m_mainButtons->SetActive(true);
    m_questButtons->SetActive(false);
    m_goButton->Owner()->SetActive(false);
}

void UIEventPanel::ToQuestButtons() {
    m_refreshDescription->Owner()->SetActive(true);
    m_backButton->Owner()->SetActive(true);
    m_questButtons->SetActive(true);
    m_mainButtons->SetActive(false);
    LiveEventPelluna* events = Events();
    // The target belongs to the live event's hidden-object quest, so a running challenge hides it
    // even if such an event is active too.
    m_questTarget->SetActive(!ActiveChallenge() && events && events->IsEventHiddenObject());
    m_goButton->Owner()->SetActive(false);
}

void UIEventPanel::ToEventLaunch() {
    // Its heading goes with the time left, and the way back with the play: the fish is already in the volcano.
    m_refreshDescription->Owner()->SetActive(false);
    m_backButton->Owner()->SetActive(false);
    m_goButton->Owner()->SetActive(true);
    m_goButton->SetAttract(true);
    m_mainButtons->SetActive(false);
}

void UIEventPanel::UpdateCurrency(int amount) { m_balance->SetTargetValue(amount); }

bool UIEventPanel::IsTallying() const { return m_balance->IsTallying(); }

// Covers the play and the back button; the go button takes no part in this lock, here or in
// DisableInput().
void UIEventPanel::EnableInput() {
    m_playButton->SetInteractive(true);
    m_backButton->SetInteractive(true);
}

void UIEventPanel::DisableInput() {
    m_playButton->SetInteractive(false);
    m_backButton->SetInteractive(false);
}

void UIEventPanel::PressChallengePlantPrompt() {
    // The card closes even if the home state cannot be reached; the change to edit mode is then
    // left out.
    ShowEventPopup(false);
    const Ref<GameStateMachine> states = Game::Instance() ? Game::State() : nullptr;
    if (const Ref<GameStateHome> home = states ? states->StateHome() : nullptr) home->ChallengeLaunchToEditMode();
}
