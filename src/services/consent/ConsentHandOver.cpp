/*
 * Supplies the consent work that the host and the toolkit reach through function pointers. CoRun
 * is the start-up flow: age gate first, then the wait for the consent information, then the wait
 * for the form, then the form itself. A delayed wait blocker covers the two waits and is taken
 * down before the form appears. The remaining functions build dialog setups or answer privacy
 * questions, and look the feature up afresh on each call instead of keeping it.
 */
#include "services/consent/ConsentHandOver.h"

#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "services/consent/ConsentFeature.h"
#include "services/consent/UIDialogAgeGate.h"
#include "services/consent/UIDialogConsent.h"
#include "ui/OrvexUI.h"

namespace {

void ShowWaitBlocker();

using GameFeatureEventTypes::Consent::OnConsentFormLoadComplete;
using GameFeatureEventTypes::Consent::OnConsentInfoUpdated;

// The returned handle lets CoRun stop the blocker before it appears, so a quick answer shows no
// blocker at all.
SequenceHandle ScheduleWaitBlocker(const ConsentFeature& consent) {
    return Scheduler::CallDelayed(consent.Settings()->consentWaitBlockerTimeDelay, &ShowWaitBlocker,
                                  Segment::REAL_TIME);
}

/// Ends when `loaded` has been set, or the settings' patience has run out.
Sequence CoWaitForFormLoad(float timeout, bool* loaded) {
    // Owner handed to the listener below. It lives in this coroutine's frame, while `loaded`
    // points into the frame of CoRun, which stays suspended here meanwhile.
    const Tracked scope;
    GameOrvex::FeatureManager().ListenForEventOneShot(OnConsentFormLoadComplete,
                                                      {&scope, [loaded] { *loaded = true; }});
    const DateTime start = GameOrvex::TimeManager().NowSystem();
    // The flag is tested before the clock, so a load that has completed wins over a timeout
    // reached in the same frame. With the default of 6, a wait of 5.9 goes on for another frame
    // and 6.0 ends it.
    while (!*loaded) {
        const double waited = GameOrvex::TimeManager().GetTimeSince(start).TotalSeconds();
        Logging::LogAlways("Time since load start: {}", waited);
        if (waited >= timeout) {
            Logging::LogIfDebug(
                "ConsentFeature: CoHandleConsent formLoadTimeout of {} hit, hiding wait blocker and abandoning load "
                "wait",
                timeout);
            // `loaded` stays false on this path, which is how CoRun knows to carry on without
            // showing the form.
            co_return;
        }
        co_await NextFrame();
    }
}

// The Ref is taken by value so that the coroutine frame holds its own copy across the suspension.
Sequence CoShowForm(Ref<ConsentFeature> consent) {
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent Consent form loaded about to show form");
    const Tracked scope;
    bool done = false;
    // The result passed to the callback is ignored: the flow only needs to know that the form has
    // finished. `done` is captured by reference, which holds because this coroutine does not
    // return until it is set.
    consent->ShowConsentForm({&scope, [&done](bool) {
                                  done = true;
                                  Logging::LogIfDebug("ConsentFeature: CoHandleConsent Consent form show complete");
                              }});
    co_await Until([&done] { return done; });
}

Sequence CoRun() {
    const Ref<ConsentFeature> consent = GameOrvex::GetFeature<ConsentFeature>();
    if (!consent) co_return;

    // The age comes first because the child check below can end the flow, and it has to see the
    // age just entered.
    if (consent->IsPromptRequiredAgeGate()) {
        GameOrvex::OrvexUI()->DialogManager().ShowAgeGateDialog(true);
        co_await GameOrvex::OrvexUI()->DialogManager().CoWaitForDialogClose();
    }
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent age aquired, waiting for consent info update");
    // Leaving here, before a blocker is scheduled, means a child-treated player gets neither the
    // waits nor the consent form.
    if (consent->IsChildTreated()) co_return;

    SequenceHandle scheduledBlocker = ScheduleWaitBlocker(*consent);
    co_await GameOrvex::FeatureManager().CoWaitForEvent(OnConsentInfoUpdated);
    scheduledBlocker.Stop();
    // Restarts the delay unless the blocker is already up. With the default delay of 2,
    // information arriving after 1 second moves the blocker to second 3; information arriving
    // after 3 seconds finds it showing since second 2, and it simply stays.
    if (!GameOrvex::OrvexUI()->IsShowingWatingBlocker()) scheduledBlocker = ScheduleWaitBlocker(*consent);
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent consent info updated.");

    bool formLoaded = false;
    if (consent->IsConsentFormRequired()) {
        Logging::LogIfDebug("ConsentFeature: CoHandleConsent consent form required. waiting for form load...");
        co_await CoWaitForFormLoad(consent->Settings()->formLoadTimeout, &formLoaded);
    }
    // Needed on each path, including when no form is required: the pending blocker must not appear
    // after the flow has moved on, and one already showing must not cover the form.
    scheduledBlocker.Stop();
    GameOrvex::OrvexUI()->HideWaitingBlocker();
    if (formLoaded) co_await CoShowForm(consent);
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent done.");
}

// Runs either from the delayed call or directly through the host's flow. The listener's owner is
// the game instance, not a local, because this function returns long before the form load
// completes.
void ShowWaitBlocker() {
    const Ref<ConsentFeature> consent = GameOrvex::Consent();
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent consentWaitBlockerTimeDelay of {} hit, showing wait blocker",
                        consent->Settings()->consentWaitBlockerTimeDelay);
    GameOrvex::OrvexUI()->ShowWaitingBlocker();
    GameOrvex::FeatureManager().ListenForEventOneShot(
        OnConsentFormLoadComplete, {GameOrvex::InstanceOrvex(), [] { GameOrvex::OrvexUI()->HideWaitingBlocker(); }});
}

// Returns null without a consent feature, so callers must check. The variation picks the template
// here and is also passed on in the setup, where the dialog uses it to choose its texts and the
// choice to store.
std::shared_ptr<UIDialogSetup> ConsentDialog(ConsentVariations variation, ToolkitConsent::ResultAction action) {
    const ConsentFeature* consent = GameOrvex::Consent();
    if (!consent) return nullptr;
    const ConsentSettings& settings = *consent->Settings();
    auto setup = std::make_shared<UIDialogConsent::Setup>();
    setup->resourceId = variation == ConsentVariations::COMBINED_OPTIONS ? settings.consentResourceOptions
                                                                         : settings.consentResourceInitial;
    setup->variation = variation;
    setup->action = std::move(action);
    setup->showAllButtons = true;
    return setup;
}

// `firstTime` is used twice: it selects the template, and it travels in the setup so that the
// dialog can hide its privacy, terms and revoke buttons.
std::shared_ptr<UIDialogSetup> AgeGateDialog(bool firstTime, ToolkitConsent::ResultAction action) {
    const ConsentFeature* consent = GameOrvex::Consent();
    if (!consent) return nullptr;
    const ConsentSettings& settings = *consent->Settings();
    auto setup = std::make_shared<UIDialogAgeGate::Setup>();
    setup->resourceId = firstTime ? settings.ageGateResourceInitial : settings.ageGateResourceOptions;
    setup->firstTime = firstTime;
    setup->action = std::move(action);
    return setup;
}

bool IsUserInGDPR() {
    const ConsentFeature* consent = GameOrvex::GetFeature<ConsentFeature>();
    return consent && consent->IsUserInGDPR();
}

bool IsChildTreated() {
    const ConsentFeature* consent = GameOrvex::GetFeature<ConsentFeature>();
    return consent && consent->IsChildTreated();
}

// Without a consent feature `onComplete` is dropped uncalled.
void ShowConsentForm(Action<bool> onComplete) {
    if (ConsentFeature* consent = GameOrvex::GetFeature<ConsentFeature>())
        consent->ShowConsentForm(std::move(onComplete));
}

}  // namespace

HostConsentFlow ConsentHandOver::ForHost() { return {&CoRun, &ShowWaitBlocker}; }

// The initialisers are positional. IsUserInGDPR and IsChildTreated share a signature, so swapping
// them would still compile and silently exchange the answers.
ToolkitConsent ConsentHandOver::ForToolkit() {
    return {&ConsentDialog, &AgeGateDialog, &IsUserInGDPR, &IsChildTreated, &ShowConsentForm};
}
