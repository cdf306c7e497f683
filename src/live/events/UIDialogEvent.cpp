/*
 * Shows the live event dialog in its several modes: update needed, announced, starting and
 * finishing, for either the main event or a clam challenge. ShowEventDialog queues a setup
 * carrying the mode; SetUpDialog later hands that mode to SetupEvent, which writes texts and
 * buttons into the shared setup and dresses the widgets. While the dialog is shown, a tick each
 * second refreshes the countdown. Music stopped for the banner is made good when the dialog hides.
 */
#include "live/events/UIDialogEvent.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/LiveEventTimeState.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"
#include "ui/text/UITimerText.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIDialogEvent);

namespace {

using Mode = UIDialogEvent::EventDialogType;

constexpr float ALERT_DELAY = 0.3f;
constexpr float ALERT_TIME = 1.0f;
constexpr float ALERT_OVERSHOOT = 3.0f;

// Null while there is no game instance, so callers test the result before using it.
LiveEventPelluna* Events() { return Game::Instance() ? Game::LiveEvents() : nullptr; }

}  // namespace

// Nothing is shown here: the dialog is only queued, and the mode and minigame flag travel in the
// setup until SetUpDialog and IsMinigame read them.
void DialogExtensions::ShowEventDialog(UIDialogManager& dialogs, Action<DialogResult> action,
                                       UIDialogEvent::EventDialogType mode, bool isMinigame,
                                       Action<Ref<UIDialogBasic>> onHideComplete) {
    auto setup = std::make_shared<UIDialogEvent::Setup>();
    setup->resourceId = UIDialogEvent::EVENT_DIALOG;
    setup->action = std::move(action);
    setup->onHideTransitionComplete = std::move(onHideComplete);
    setup->eventState = mode;
    setup->isMinigameChallange = isMinigame;
    dialogs.QueueDialog(setup);
}

void UIDialogEvent::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_recesses", m_recesses);
    fields("m_patterns", m_patterns);
    fields("m_backing", m_backing);
    fields("m_highlightedTexts", m_highlightedTexts);
    fields("m_texts", m_texts);
    fields("m_alertText", m_alertText);
    fields("m_featureArt", m_featureArt);
    fields("m_defaultFeatureArt", m_defaultFeatureArt);
    fields("m_lowerRecess", m_lowerRecess);
    fields("m_timeHeading", m_timeHeading);
    fields("m_timer", m_timer);
    fields("m_tokenConversion", m_tokenConversion);
    fields("m_tokenContent", m_tokenContent);
    fields("m_token", m_token);
    fields("m_tokenAmount", m_tokenAmount);
    fields("m_tokenTitle", m_tokenTitle);
    fields("m_shellAmount", m_shellAmount);
    fields("m_defaultBackingColor", m_defaultBackingColor);
    fields("m_defaultRecessColor", m_defaultRecessColor);
    fields("m_defaultTitleColor", m_defaultTitleColor);
    fields("m_defaultTextColor", m_defaultTextColor);
    fields("m_defaultPatternColor", m_defaultPatternColor);
}

bool UIDialogEvent::IsMinigame() const {
    const Setup* setup = SetupAs<Setup>();
    return setup && setup->isMinigameChallange;
}

// SetupEvent goes first, so that the title, body and buttons are already in the setup when the
// base class does its part. Without a setup of this dialog's type the mode falls back to DEFAULT.
void UIDialogEvent::SetUpDialog() {
    const Setup* setup = SetupAs<Setup>();
    SetupEvent(setup ? setup->eventState : Mode::DEFAULT);
    UIDialogBasic::SetUpDialog();
}

void UIDialogEvent::SetupEvent(EventDialogType mode) {
    m_targetEventState = mode;
    LiveEventPelluna* events = Events();
    const bool minigame = IsMinigame();
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    // The title for the modes shown before the event is active, taken from the challenge or the
    // event; it is empty when its source is absent.
    const std::string titleBeforeActive = minigame ? (challenges ? challenges->GetTitleBeforeActive() : "")
                                                   : (events ? events->GetTitleBeforeActive() : "");
    UIDialogSetup& setup = *m_setup;
    // The cases below add their own buttons, so any left from an earlier call or from the caller
    // must go first.
    setup.buttons.clear();
    switch (mode) {
        case Mode::UPDATE:
            ShowTimer(false);
            // The title is finished text from the event or challenge, not a string key, so it must
            // skip localisation; the body is still a key.
            setup.DontLocalise(LocaliseFlags::TITLE);
            setup.title = titleBeforeActive;
            setup.body = "GAME/EVENT_UPDATE_DESC";
            setup.SetupButton(DialogResult::OK, "GAME/UPDATE", {this, &UIDialogEvent::OnUpdateButtonPressed});
            setup.SetupButton(DialogResult::NO);
            SetDefaultArt();
            break;
        case Mode::ANNOUNCED:
            ShowTimer(true);
            if (m_timeHeading) m_timeHeading->SetText(StringTable::Localise("GAME/EVENT_STARTS"));
            // The reverse of UPDATE: here the title is a key, and the body holds the finished
            // event title.
            setup.DontLocalise(LocaliseFlags::MESSAGE);
            setup.title = "GAME/EVENT_ANNOUNCED_TITLE";
            setup.body = titleBeforeActive;
            // With notifications active the OK button becomes the reminder and NO takes over as
            // the plain way out; otherwise a single OK without a callback closes the choice.
            if (const NotificationFeature* notifications = GameOrvex::GetFeature<NotificationFeature>();
                notifications && notifications->AreNotificationsActive()) {
                setup.SetupButton(DialogResult::OK, "GAME/EVENT_NOTIFICATION_REMINDER",
                                  {this, &UIDialogEvent::OnNotificationReminderPressed});
                setup.SetupButton(DialogResult::NO, "Orvex/OK");
            } else {
                setup.SetupButton(DialogResult::OK, "Orvex/OK");
            }
            SetDefaultArt();
            break;
        case Mode::STARTING:
            ShowTimer(true);
            if (m_timeHeading) {
                m_timeHeading->SetText(
                    StringTable::Localise(minigame ? "GAME/EVENT_ENDS_CHALLENGE" : "GAME/EVENT_ENDS"));
            }
            setup.title = minigame ? "" : LiveEventDefinition::TERM_TITLE;
            setup.body = LiveEventDefinitionPelluna::TERM_INTRO;
            // A challenge supplies its intro as finished text, so it replaces the term key set
            // above and is kept out of localisation. The main event keeps the key.
            if (minigame) {
                setup.DontLocalise(LocaliseFlags::MESSAGE);
                setup.body = challenges ? challenges->GetIntroText() : "";
            }
            if (m_alertText) {
                m_alertText->SetText(StringTable::Localise(minigame ? "GAME/EVENT_CHALLENGE_TITLE" : "GAME/EVENT_NEW"));
            }
            setup.SetupButton(DialogResult::OK, "GAME/EVENT_START_BUTTON");
            SetArt(minigame);
            if (m_alertText && Game::Instance() && Game::Particles()) {
                Game::Particles()->Spawn("eventConfetti", m_alertText->Owner()->Position());
            }
            Sound::Play("confetti");
            break;
        case Mode::FINISHING:
            ShowTimer(false);
            setup.title = LiveEventDefinition::TERM_TITLE;
            setup.body = LiveEventDefinitionPelluna::TERM_OUTRO;
            if (m_alertText) m_alertText->SetText(StringTable::Localise("GAME/EVENT_OVER"));
            setup.SetupButton(DialogResult::OK, "Orvex/OK");
            SetArt(minigame);
            break;
        // DEFAULT lands here: title and body stay as the setup had them, and no buttons are added
        // after the clear.
        default: ShowTimer(false); break;
    }
    // Only the main event has tokens to convert, and a balance of 0 hides the panel. The call is
    // made in every mode, so a panel left visible by an earlier setup is hidden again.
    ShowTokenConversion(mode == Mode::FINISHING && !minigame && events && events->GetCurrency() > 0);
    // Fills the countdown at once instead of leaving old text until the next tick. It relies on
    // m_targetEventState, set at the top.
    if (mode == Mode::ANNOUNCED || mode == Mode::STARTING) UpdateTimer();

    const bool banner = mode == Mode::STARTING || mode == Mode::FINISHING;
    if (m_alertText) {
        m_alertText->Owner()->SetActive(banner);
        if (banner) {
            // DoAlert scales the text up to 1, so it has to start from nothing; otherwise the
            // banner would stand at full size during the delay.
            m_alertText->Owner()->SetLocalScale(Vec3(0));
            ExtensionsStyledText::SetStyle(m_alertText.Get(), ExtensionsStyledText::TextStyle::RARE, std::nullopt,
                                           ExtensionsStyledText::DEFAULT_OUTLINE_WIDTH);
            Tween::DelayedCall(Owner(), ALERT_DELAY, {this, &UIDialogEvent::DoAlert}).Unscaled();
            // HideDialog starts the aquarium song again if nothing else is playing by then.
            if (Game::Instance() && Game::Music()) Game::Music()->StopMusic();
        }
    }
}

void UIDialogEvent::OnUpdateButtonPressed() { NativeUtils::LinkToStore(&GameOrvex::GameSettings()); }

void UIDialogEvent::OnNotificationReminderPressed() {
    if (NotificationFeature* notifications = GameOrvex::GetFeature<NotificationFeature>()) {
        notifications->SetNotificationsEnabledFromToggle(true);
    }
}

void UIDialogEvent::DoAlert() {
    // This runs after a delay, and another SetupEvent may have hidden the banner in the meantime;
    // then neither the animation nor the sounds should play.
    if (!m_alertText || !m_alertText->Owner()->ActiveSelf()) return;
    Tween::Scale(m_alertText->Owner(), Vec3(1), ALERT_TIME)
        .Ease(EaseType::OUT_ELASTIC)
        .Overshoot(ALERT_OVERSHOOT)
        .Unscaled();
    // The event's own sound is used when it exists, with clamReady in its place otherwise; the
    // cheer follows in both cases.
    if (Sound::Exists("liveEventDialog")) {
        Sound::Play("liveEventDialog");
    } else {
        Sound::Play("clamReady", 1, 1.0f, 0.5f);
    }
    Sound::Play("crowdHappy");
}

void UIDialogEvent::ShowTimer(bool visible) {
    if (m_timer) m_timer->Owner()->SetActive(visible);
    if (m_timeHeading) m_timeHeading->Owner()->SetActive(visible);
    if (m_lowerRecess) m_lowerRecess->SetActive(visible);
}

// Picks the timing of the challenge or of the main event, then shows the time to the start
// (ANNOUNCED) or to the end (STARTING). The pointer refers into an optional owned elsewhere, so it
// is fetched afresh on each call and never stored. Missing timing leaves the text as it was.
void UIDialogEvent::UpdateTimer() {
    const LiveEventTimeState* timingState = nullptr;
    if (IsMinigame()) {
        const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
        if (challenges) {
            const std::optional<LiveEventTimeState>& timing = challenges->GetTimingState();
            if (timing) timingState = &*timing;
        }
    } else if (LiveEventPelluna* events = Events()) {
        const std::optional<LiveEventTimeState>& timing = events->State().timing;
        if (timing) timingState = &*timing;
    }
    if (!m_timer || !timingState) return;
    const LiveEventTimeState& timing = *timingState;
    TimeSpan left;
    if (m_targetEventState == Mode::ANNOUNCED) {
        left = timing.GetTimeTillStart();
    } else if (m_targetEventState == Mode::STARTING) {
        // Passing false measures to the end of the period, not to the stored endTime. One hour
        // into a period of 86,400 s this gives 82,800 s, even if a fixed duration would end the
        // event sooner.
        left = timing.GetTimeTillEventEnds(false);
    } else {
        return;
    }
    // Zero and negative spans both show the "now" text, so a countdown that runs out while the
    // dialog is open never goes below zero.
    if (left > TimeSpan{}) {
        m_timer->Set(left, true, 4, true);
    } else {
        m_timer->SetText(StringTable::Localise("GAME/NOW"));
    }
}

// The tick arrives in every mode; an inactive timer, as in UPDATE or FINISHING, skips the work.
void UIDialogEvent::OnSecond() {
    if (m_timer && m_timer->Owner()->ActiveInHierarchy()) UpdateTimer();
}

// Only displays the conversion; no balance changes here. All four core widgets must be present or
// the panel is left untouched, while the title and content are optional.
void UIDialogEvent::ShowTokenConversion(bool visible) {
    if (!m_token || !m_tokenAmount || !m_shellAmount || !m_tokenConversion) return;
    m_tokenConversion->SetActive(visible);
    if (!visible) return;
    LiveEventPelluna* events = Events();
    const int tokens = events ? events->GetCurrency() : 0;
    if (events) {
        if (const Ref<Sprite> icon = events->GetCurrencyIcon()) m_token->SetSprite(icon);
    }
    if (m_tokenTitle) {
        m_tokenTitle->SetText(StringTable::LocaliseWithInsertions(
            "GAME/EVENT_TOKEN_CONVERSION", StringTable::Localise(LiveEventDefinitionPelluna::TERM_CURRENCY)));
    }
    m_tokenAmount->SetText(std::to_string(tokens));
    // The rate is one to one: 40 tokens are shown as 40 shells.
    m_shellAmount->SetText(std::to_string(tokens));
    // The new numbers can change the labels' widths, so the row is laid out again after both texts
    // are set.
    if (m_tokenContent) Layout::ForceRebuild(m_tokenContent);
}

void UIDialogEvent::SetArt(bool minigame) { minigame ? SetClamChallengeArt() : SetEventArt(); }

void UIDialogEvent::SetEventArt() {
    LiveEventPelluna* events = Events();
    if (!events || !events->CurrentEventPelluna()) return SetDefaultArt();
    // An event without feature art of its own shows the default picture but still gets its own
    // colours; only a missing event falls back to the default palette.
    if (m_featureArt) m_featureArt->SetSprite(events->GetFeatureArt() ? events->GetFeatureArt() : m_defaultFeatureArt);
    const LiveEventDefinitionPelluna& event = *events->CurrentEventPelluna();
    ApplyColours(event.backingColor, event.recessColor, event.titleColor, event.textColor, event.patternColor);
}

void UIDialogEvent::SetClamChallengeArt() {
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    if (!challenges) return SetDefaultArt();
    if (m_featureArt)
        m_featureArt->SetSprite(challenges->FeatureArt() ? challenges->FeatureArt() : m_defaultFeatureArt);
    ApplyColours(challenges->BackingColor(), challenges->RecessColor(), challenges->TitleColor(),
                 challenges->TextColor(), challenges->PatternColor());
}

void UIDialogEvent::SetDefaultArt() {
    if (m_featureArt) m_featureArt->SetSprite(m_defaultFeatureArt);
    ApplyColours(m_defaultBackingColor, m_defaultRecessColor, m_defaultTitleColor, m_defaultTextColor,
                 m_defaultPatternColor);
}

// Each caller passes a whole palette, so no colour from an earlier mode is left behind. Empty
// slots, and empty entries in the lists, are skipped.
void UIDialogEvent::ApplyColours(Color backing, Color recess, Color title, Color text, Color pattern) {
    if (m_backing) m_backing->SetColor(backing);
    for (const Ref<Image>& image : m_recesses)
        if (image) image->SetColor(recess);
    for (const Ref<Image>& image : m_patterns)
        if (image) image->SetColor(pattern);
    for (const Ref<Label>& label : m_texts)
        if (label) label->SetColor(text);
    for (const Ref<Label>& label : m_highlightedTexts)
        if (label) label->SetColor(title);
}

void UIDialogEvent::ShowDialog() {
    // HideDialog must unregister with the same object and method; otherwise ticks would go on
    // reaching a hidden dialog.
    GameOrvex::TimeManager().RegisterOnSecondSynced({this, &UIDialogEvent::OnSecond});
    UIDialogBasic::ShowDialog();
}

void UIDialogEvent::HideDialog() {
    GameOrvex::TimeManager().UnregisterOnSecondSynced({this, &UIDialogEvent::OnSecond});
    // Tested first so that music already playing is not restarted or replaced, as when this dialog
    // had no banner and never stopped it.
    if (!Sound::IsMusicPlaying() && Game::Instance() && Game::Music()) Game::Music()->PlayMusic("songAquarium");
    UIDialogBasic::HideDialog();
}
