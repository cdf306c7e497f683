/*
 * Fills in the splash's version labels and decides what the player gets to read at the start. Init
 * hides both panels; after it, ShowFluidNotSupported and ShowBetaMessages answer whether they have
 * put the screen up. The what's-new text is a dialog from the dialog manager and not part of this
 * screen, so the per-frame update turns the canvas off while a dialog is up.
 */
#include "game/splash/UISplash.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "platform/Platform.h"
#include "services/consent/ConsentFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(UISplash);

void UISplash::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_versionNumber", m_versionNumber);
    fields.Required("m_versionIntro", m_versionIntro);
    fields.Required("m_fluidNotSupported", m_fluidNotSupported);
    fields.Required("m_fluidNotSupportedVersionNumber", m_fluidNotSupportedVersionNumber);
    fields.Required("m_introText1", m_introText1);
    fields.Required("m_introText2", m_introText2);
    fields.Callable("HideWhatsNew", this, &UISplash::HideWhatsNew);
}

void UISplash::Init() {
    UiScreenLegacy::Init();
    HideMessages();
}

void UISplash::HideMessages() {
    m_versionIntro->SetActive(false);
    m_fluidNotSupported->SetActive(false);
}

// Looks at the two panels alone: an open what's-new dialog does not count.
bool UISplash::IsShowingMessages() const { return m_versionIntro->ActiveSelf() || m_fluidNotSupported->ActiveSelf(); }

bool UISplash::ShowFluidNotSupported() {
    const GameOrvex& host = *GameOrvex::InstanceOrvex();
    m_fluidNotSupportedVersionNumber->SetText("v" + host.VersionString() + " : " + Platform::Device().Model());
    m_fluidNotSupported->SetActive(true);
    Show();
    return true;
}

bool UISplash::ShowBetaMessages() {
    GameOrvex& host = *GameOrvex::InstanceOrvex();
    // Set before any branch, so the label is filled in even when the answer is false. With the
    // version string "1.4" and the version 27 it reads "1.4.27".
    m_versionNumber->SetText(host.VersionString() + "." + std::to_string(host.Version()));
    // A first start, or one with a consent form to come, has enough to read: what is new waits for the next start.
    ConsentFeature* consent = GameOrvex::GetFeature<ConsentFeature>();
    if (Game::Onboarding().ShouldTrigger(OnboardingTriggers::FIRST_STARTUP) ||
        (consent && consent->IsConsentFormRequired())) {
        Show();
        return true;
    }
    if (host.ShouldShowWhatsNew()) {
        ShowWhatsNew();
        host.AcknowledgeWhatsNewShown();
        // Forced as soon as the dialog has been asked for, not when the player closes it.
        GameOrvex::Save().ForceWrite();
        Show();
        return true;
    }
    return false;
}

void UISplash::ShowWhatsNew() {
    Sound::Play("showHint");
    GameOrvex::OrvexUI()->DialogManager().ShowCustomDialog("dialogWhatsNew");
}

void UISplash::HideWhatsNew() {
    // The panel goes inactive in the completion callback, so the shrinking stays visible for its
    // 0.3 seconds.
    Tween::Scale(m_versionIntro, Vec3(0), 0.3f).Ease(EaseType::IN_BACK).OnComplete({this, [this] {
                                                                                        m_versionIntro->SetActive(
                                                                                            false);
                                                                                    }});
    Sound::Play("hideHint");
}

Sequence UISplash::ShowIntroText() {
    for (const Ref<CanvasGroup>& line : {m_introText1, m_introText2}) {
        line->Owner()->SetActive(true);
        // Made transparent before the tween starts, so the line fades in from nothing whatever
        // alpha it had.
        line->SetColor(Color::WHITE.WithAlpha(0));
        Tween::Alpha(line, 1, 0.5f);
        if (line == m_introText1) co_await Seconds(1.5f);
    }
    // The second line starts 1.5 s after the first. Both fade-outs are queued at that moment with
    // a 2.5 s delay, so they begin at about 4 s and end at 4.5 s, well after the sequence itself
    // has finished.
    for (const Ref<CanvasGroup>& line : {m_introText1, m_introText2}) Tween::Alpha(line, 0, 0.5f).Delay(2.5f);
}

void UISplash::UpdateElement(float dt) {
    UiScreenLegacy::UpdateElement(dt);
    // Dialogs are never covered by the splash.
    m_canvas->SetEnabled(!GameOrvex::OrvexUI()->DialogManager().IsDialogUp());
}
