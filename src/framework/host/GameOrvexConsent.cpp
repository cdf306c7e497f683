#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "services/consent/ConsentFeature.h"
#include "ui/OrvexUI.h"

namespace {

using GameFeatureEventTypes::Consent::OnConsentFormLoadComplete;
using GameFeatureEventTypes::Consent::OnConsentInfoUpdated;

SequenceHandle ScheduleWaitBlocker(const ConsentFeature& consent) {
    return Scheduler::CallDelayed(consent.Settings()->consentWaitBlockerTimeDelay, &GameOrvex::ShowConsentWaitBlocker,
                                  Segment::REAL_TIME);
}

/// Ends when `loaded` has been set, or the settings' patience has run out.
Sequence CoWaitForFormLoad(float timeout, bool* loaded) {
    const Tracked scope;
    GameOrvex::FeatureManager().ListenForEventOneShot(OnConsentFormLoadComplete,
                                                      {&scope, [loaded] { *loaded = true; }});
    const DateTime start = GameOrvex::TimeManager().NowSystem();
    while (!*loaded) {
        const double waited = GameOrvex::TimeManager().GetTimeSince(start).TotalSeconds();
        Logging::LogAlways("Time since load start: {}", waited);
        if (waited >= timeout) {
            Logging::LogIfDebug(
                "ConsentFeature: CoHandleConsent formLoadTimeout of {} hit, hiding wait blocker and abandoning load "
                "wait",
                timeout);
            co_return;
        }
        co_await NextFrame();
    }
}

Sequence CoShowForm(Ref<ConsentFeature> consent) {
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent Consent form loaded about to show form");
    const Tracked scope;
    bool done = false;
    consent->ShowConsentForm({&scope, [&done](bool) {
                                  done = true;
                                  Logging::LogIfDebug("ConsentFeature: CoHandleConsent Consent form show complete");
                              }});
    co_await Until([&done] { return done; });
}

}  // namespace

ConsentFeature* GameOrvex::Consent() { return GetRequiredFeature<ConsentFeature>(); }

Sequence GameOrvex::CoHandleConsent() {
    const Ref<ConsentFeature> consent = GetFeature<ConsentFeature>();
    if (!consent) co_return;

    if (consent->IsPromptRequiredAgeGate()) {
        OrvexUI()->DialogManager().ShowAgeGateDialog(true);
        co_await OrvexUI()->DialogManager().CoWaitForDialogClose();
    }
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent age aquired, waiting for consent info update");
    if (consent->IsChildTreated()) co_return;

    SequenceHandle scheduledBlocker = ScheduleWaitBlocker(*consent);
    co_await FeatureManager().CoWaitForEvent(OnConsentInfoUpdated);
    scheduledBlocker.Stop();
    if (!OrvexUI()->IsShowingWatingBlocker()) scheduledBlocker = ScheduleWaitBlocker(*consent);
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent consent info updated.");

    bool formLoaded = false;
    if (consent->IsConsentFormRequired()) {
        Logging::LogIfDebug("ConsentFeature: CoHandleConsent consent form required. waiting for form load...");
        co_await CoWaitForFormLoad(consent->Settings()->formLoadTimeout, &formLoaded);
    }
    scheduledBlocker.Stop();
    OrvexUI()->HideWaitingBlocker();
    if (formLoaded) co_await CoShowForm(consent);
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent done.");
}

void GameOrvex::ShowConsentWaitBlocker() {
    const Ref<ConsentFeature> consent = Consent();
    Logging::LogIfDebug("ConsentFeature: CoHandleConsent consentWaitBlockerTimeDelay of {} hit, showing wait blocker",
                        consent->Settings()->consentWaitBlockerTimeDelay);
    OrvexUI()->ShowWaitingBlocker();
    FeatureManager().ListenForEventOneShot(OnConsentFormLoadComplete,
                                           {&Live(), [] { OrvexUI()->HideWaitingBlocker(); }});
}
