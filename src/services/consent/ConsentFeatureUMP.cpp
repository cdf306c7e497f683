/*
 * Connects the consent rules to the platform's consent service and to the IAB TCF values in the
 * shared preferences. After start-up and the age check, it requests the consent information, loads
 * a form unless none is required, and reads the granted purposes. Showing the form leads to the
 * same reading once it is dismissed. The tracking and advert answers come from the cached
 * m_setPurposes, which UpdatePurposes fills, so that must run after the stored consents change.
 * Service callbacks check a life token first, because they can arrive after the feature is gone.
 */
#include "services/consent/ConsentFeatureUMP.h"

#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "platform/Platform.h"
#include "platform/consent/ConsentService.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/OrvexUI.h"

namespace Events = GameFeatureEventTypes::Consent;

namespace {

constexpr const char* NAME = "ConsentFeatureUMP";
/// What the desktop form's two answers consent to: everything, or nothing at all.
constexpr const char* ALL_PURPOSES = "1111111111";
constexpr const char* NO_PURPOSES = "0000000000";

// True only if all wanted bits are set. A set of 5 contains 1, but not 3, because bit 1 is
// missing.
bool Has(ConsentFeatureUMP::TcfPurposes set, ConsentFeatureUMP::TcfPurposes wanted) {
    return (static_cast<int>(set) & static_cast<int>(wanted)) == static_cast<int>(wanted);
}

ConsentFeatureUMP::TcfPurposes operator|(ConsentFeatureUMP::TcfPurposes a, ConsentFeatureUMP::TcfPurposes b) {
    return static_cast<ConsentFeatureUMP::TcfPurposes>(static_cast<int>(a) | static_cast<int>(b));
}

PreferenceStore& Shared() { return Platform::SharedPreferences(); }

}  // namespace

void ConsentFeatureUMP::Init() {
    // Installed before any request goes out, so that the service has a way to draw its form when
    // it needs one.
    InstallFormPresenter();
    if (HasIdentifiedRegion()) {
        DoInitInternal();
    } else {
        Scheduler::Run(WaitForGDPRSet());
    }
}

Sequence ConsentFeatureUMP::WaitForGDPRSet() {
    // Taken before the coroutine is suspended, since the feature may be destroyed before it
    // resumes.
    const LifeId life = Life();
    if (!HasIdentifiedRegion()) co_await NextFrame();
    if (life.IsAlive()) DoInitInternal();
}

void ConsentFeatureUMP::DoInitInternal() {
    // The base class goes first: with no age to wait for, it reports consent as ready before the
    // service has been asked.
    ConsentFeature::Init();
    if (IsPromptRequiredAgeGate()) {
        Logging::LogAlways("ConsentFeatureUMP: Waiting for age before initialising consent");
        // Unlike the base class's one-shot listener this one stays, so each later change of age
        // asks the service again with the child flag that then applies.
        FeatureManager().ListenForGameFeatureEvent(Events::OnAgeChanged,
                                                   {this, &ConsentFeatureUMP::UpdateConsentInformation});
    } else {
        Logging::LogAlways("ConsentFeatureUMP: Age already set ready to start consent");
        UpdateConsentInformation();
    }
}

void ConsentFeatureUMP::InstallFormPresenter() {
    // The desktop service draws its form as one of our dialogs.
    ConsentService::Instance().SetFormPresenter([](std::function<void(std::string)> answer) {
        const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
        // Without a UI nobody can be asked. Answering at once with no purposes keeps the service
        // from waiting for a dialog that will not appear.
        if (!ui) {
            answer(NO_PURPOSES);
            return;
        }
        UIDialogSetup setup;
        setup.resourceId = FORM_RESOURCE;
        setup.title = "CONSENT/FORM_TITLE";
        setup.body = "CONSENT/FORM_BODY";
        setup.SetupButton(DialogResult::OK);
        setup.SetupButton(DialogResult::NO);
        setup.action = Action<DialogResult>(&ui->DialogManager(), [answer](DialogResult result) {
            // Only OK grants anything; every other way the dialog ends counts as a refusal.
            answer(result == DialogResult::OK ? ALL_PURPOSES : NO_PURPOSES);
        });
        ui->DialogManager().QueueDialog(std::move(setup));
    });
}

// A region not stored yet reads as outside GDPR here. Call HasIdentifiedRegion to tell the two
// apart.
bool ConsentFeatureUMP::IsUserInGDPR() const { return Shared().GetInt(IABTCF_gdprApplies, 0) != 0; }

// The default of -1 separates a missing value from a stored 0: missing gives false, while 0 and 1
// both give true.
bool ConsentFeatureUMP::HasIdentifiedRegion() const { return Shared().GetInt(IABTCF_gdprApplies, -1) != -1; }

bool ConsentFeatureUMP::IsStatusNotRequired() const {
    return ConsentService::Instance().ConsentStatus() == ConsentService::Status::NOT_REQUIRED;
}

// Needs both purposes, unless the service says that no consent is required. One of the two alone
// is not enough.
bool ConsentFeatureUMP::IsTrackingAllowed() const {
    return IsStatusNotRequired() || Has(m_setPurposes, TcfPurposes::P1_StoreOrAccesInformationOnDevice |
                                                           TcfPurposes::P10_DevelopAndImproveProducts);
}

// Stricter than tracking: purposes 1, 3 and 4 must all be granted, so a player can allow tracking
// and still get no targeted adverts.
bool ConsentFeatureUMP::IsTargetedAdsAllowed() const {
    return IsStatusNotRequired() ||
           Has(m_setPurposes, TcfPurposes::P1_StoreOrAccesInformationOnDevice | TcfPurposes::P3_CreatePersonalisedAds |
                                  TcfPurposes::P4_SelectPresonalisedAds);
}

bool ConsentFeatureUMP::HasConsentForPurposes(TcfPurposes purposes) const {
    return IsStatusNotRequired() || Has(m_setPurposes, purposes);
}

// Every status but REQUIRED counts as no form needed, including consent already obtained. Each
// call writes a log line, so it is a poor fit for polling every frame.
bool ConsentFeatureUMP::IsConsentFormRequired() const {
    const ConsentService::Status status = ConsentService::Instance().ConsentStatus();
    if (status == ConsentService::Status::REQUIRED) {
        Logging::LogAlways("ConsentFeatureUMP: Consent form required");
        return true;
    }
    Logging::LogAlways("ConsentFeatureUMP: Consent form not required (status: {})", static_cast<int>(status));
    return false;
}

bool ConsentFeatureUMP::IsAutomaticGameServicesLoginAllowed() const {
    if (HasOption(Options(), ConsentOptions::DISABLE_ALL_CONSENT)) return true;
    // The comparisons let in the minimum age itself: 16 and up under GDPR, 13 and up elsewhere. An
    // age of 14 is therefore refused under GDPR and accepted outside it.
    return IsUserInGDPR() ? GetAge() > AGE_MIN_GDPR - 1 : GetAge() > AGE_MIN_GLOBAL - 1;
}

std::string ConsentFeatureUMP::GetTcString() const { return Shared().GetString(IABTCF_TCString); }

// Character n of the stored string becomes bit n, so "1010000000" sets bits 0 and 2 and gives 5.
// The limit of 31 characters keeps the shift clear of the sign bit of an int.
void ConsentFeatureUMP::UpdatePurposes() {
    const std::string consents = Shared().GetString(IABTCF_PurposeConsents);
    int bits = 0;
    for (size_t n = 0; n < consents.size() && n < 31; ++n) {
        if (consents[n] == '1') bits |= 1 << n;
    }
    m_setPurposes = static_cast<TcfPurposes>(bits);
}

void ConsentFeatureUMP::UpdateConsentInformation() {
    const bool child = IsChildTreated();
    Logging::LogAlways("{}: Updating consent information... child treated: {}", NAME, child);
    const LifeId life = Life();
    ConsentService::Instance().RequestInfoUpdate(child, [this, life](std::optional<ConsentService::Error> error) {
        if (life.IsAlive()) OnConsentInfoUpdated(error.has_value(), error ? error->message : "");
    });
}

void ConsentFeatureUMP::OnConsentInfoUpdated(bool failed, const std::string& message) {
    // The notice for late listeners is dropped and set up again around the broadcast, so that
    // repeated updates do not pile up one notice each.
    FeatureManager().StopImmediatelyNotifyingListeners(Events::OnConsentInfoUpdated);
    FeatureManager().BroadcastGameFeatureEvent(Events::OnConsentInfoUpdated, this);
    FeatureManager().ImmediatelyNotifyListeners(Events::OnConsentInfoUpdated);
    // The event above goes out for a failed update as well. After a failure no form is loaded, and
    // this path does not report consent as ready.
    if (failed) {
        Logging::LogError("ConsentFeatureUMP: Failed to update consent information. {}", message);
        return;
    }
    if (IsStatusNotRequired()) {
        OnFormLoadComplete();
        return;
    }
    // Nobody waits for this load, hence the empty action; OnFormLoaded skips it.
    LoadConsentForm({});
}

void ConsentFeatureUMP::LoadConsentForm(Action<bool> onLoaded) {
    m_formLoaded = false;
    FeatureManager().StopImmediatelyNotifyingListeners(Events::OnConsentFormLoadComplete);
    // Queued before the check for a running load, so a caller who arrives during one is told when
    // it ends and no second load starts.
    m_onConsentLoaded.push_back(std::move(onLoaded));
    if (m_loadInProgress) {
        Logging::LogAlways("ConsentFeatureUMP: Load already in progress show will be notified once complete");
        return;
    }
    m_loadInProgress = true;
    Logging::LogAlways("ConsentFeatureUMP: Starting load for consent form...");
    const LifeId life = Life();
    ConsentService::Instance().LoadForm([this, life](bool loaded, std::optional<ConsentService::Error> error) {
        if (life.IsAlive()) {
            OnFormLoaded(loaded, error ? error->code : 0, error ? error->message : "", error.has_value());
        }
    });
}

void ConsentFeatureUMP::OnFormLoaded(bool loaded, int errorCode, const std::string& message, bool failed) {
    m_formLoaded = loaded && !failed;
    if (failed) {
        // Expected for a child, for whom the service may offer no form, so it is only a debug
        // message and not an error.
        if (IsChildTreated() && errorCode == ConsentService::ERROR_FORM_UNAVAILABLE) {
            Logging::LogIfDebug(
                "ConsentFeatureUMP: Consent form unavailable becasue it was flagged for child treatment.");
        } else {
            Logging::LogError("{}: Failed to load consent form. Error[{}] {}", NAME, errorCode, message);
        }
    } else {
        Logging::LogAlways("ConsentFeatureUMP: Consent form loaded");
    }
    // The flag is reset and the queue moved out before the callbacks run, because a callback may
    // ask for another load. That request then starts a load of its own and does not change the
    // list being walked.
    m_loadInProgress = false;
    const std::vector<Action<bool>> waiting = std::move(m_onConsentLoaded);
    m_onConsentLoaded.clear();
    for (const Action<bool>& callback : waiting) {
        if (callback) callback(!failed);
    }
    OnFormLoadComplete();
}

void ConsentFeatureUMP::OnFormLoadComplete() {
    FeatureManager().BroadcastGameFeatureEvent(Events::OnConsentFormLoadComplete, this);
    FeatureManager().ImmediatelyNotifyListeners(Events::OnConsentFormLoadComplete);
    const ConsentService::Status status = ConsentService::Instance().ConsentStatus();
    // With a form still to be answered, readiness is not reported here but from OnFormDismissed.
    // The load event above is sent in either case, also after a failed load.
    if (status == ConsentService::Status::OBTAINED || status == ConsentService::Status::NOT_REQUIRED) {
        UpdatePurposes();
        OnConsentReady();
    }
}

void ConsentFeatureUMP::ShowConsentForm(Action<bool> onComplete) {
    if (m_formLoaded) {
        ShowLoadedForm(std::move(onComplete));
        return;
    }
    Logging::LogAlways("ConsentFeatureUMP: Showing consent form but no form loaded, auto loading");
    // The load result can be ignored, since ShowLoadedForm checks m_formLoaded itself and reports
    // false when there is nothing to show.
    LoadConsentForm({this, [this, onComplete](bool) { ShowLoadedForm(onComplete); }});
}

void ConsentFeatureUMP::ShowLoadedForm(Action<bool> onComplete) {
    m_hasShownConsentForm = true;
    if (!m_formLoaded) {
        if (onComplete) onComplete(false);
        return;
    }
    Logging::LogAlways("ConsentFeatureUMP: Attempting to show consent form");
    // A loaded form serves for one showing; the next ShowConsentForm has to load another.
    m_formLoaded = false;
    const LifeId life = Life();
    ConsentService::Instance().ShowForm([this, life, onComplete](std::optional<ConsentService::Error> error) {
        if (life.IsAlive()) OnFormDismissed(onComplete, error.has_value(), error ? error->message : "");
    });
}

void ConsentFeatureUMP::OnFormDismissed(Action<bool> onComplete, bool failed, const std::string& message) {
    if (failed) {
        Logging::LogError("ConsentFeatureUMP: Failed to show consent form. {}", message);
    } else {
        Logging::LogAlways("ConsentFeatureUMP: Consent form shown");
    }
    if (onComplete) onComplete(!failed);
    // Both answers are read before UpdatePurposes replaces the cache, or no change could be seen.
    // If the form newly grants purposes 1 and 10 only, the tracking event is sent and the advert
    // one is not.
    const bool trackingBefore = IsTrackingAllowed();
    const bool targetedBefore = IsTargetedAdsAllowed();
    UpdatePurposes();
    // Consent given or withdrawn in the form reaches analytics and the advert networks like any other change.
    if (const bool tracking = IsTrackingAllowed(); tracking != trackingBefore) {
        FeatureManager().BroadcastGameFeatureEvent(Events::OnTrackingAllowedChanged, this, tracking);
    }
    if (const bool targeted = IsTargetedAdsAllowed(); targeted != targetedBefore) {
        FeatureManager().BroadcastGameFeatureEvent(Events::OnTargettedAdsConsentChanged, this, targeted);
    }
    // Reached after a failed form too, so that whoever waits for consent can go on with the
    // purposes stored so far.
    OnConsentReady();
}

// LoadSettings of the base class calls this when a revoke was marked, ahead of Init, so the
// information request that follows meets a service already reset. A form loaded earlier must not
// be shown after that.
void ConsentFeatureUMP::RevokeConsent() {
    ConsentService::Instance().Reset();
    m_formLoaded = false;
}
