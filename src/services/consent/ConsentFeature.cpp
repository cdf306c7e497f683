/*
 * Answers the game's questions about age, child treatment and tracking from a small saved state
 * and the options in the settings, and broadcasts an event when an answer changes. The derived
 * class supplies the region and the tracking and advert decisions; the age rules here build on
 * them. LoadSettings must succeed before anything reads State(), because it creates the container
 * behind it. Init then reports consent as ready, at once or after the age has been given.
 */
#include "services/consent/ConsentFeature.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"

namespace Events = GameFeatureEventTypes::Consent;

void ConsentState::Describe(Fields& fields) {
    fields("age", age);
    fields("tracking", tracking);
    fields("targettedAds", targettedAds);
    fields("specialRegions", specialRegions);
    fields("needsConsentRevoked", needsConsentRevoked);
}

// Lets other code ask by key without knowing this class. Answers are worked out at each call, so
// they follow the current state, but they need the container from LoadSettings. The asker must
// take out the exact type put in: AdLimitingFlags for the first query, bool for the other three.
ConsentFeature::ConsentFeature(::FeatureManager& featureManager) : GameFeature(featureManager) {
    featureManager.RegisterCustomGameQuery(
        GameQueryKeys::Ads::AdLimiting,
        {this, [this](const GameFeatureArgs*) -> std::any { return QueryAdLimiting(); }});
    featureManager.RegisterCustomGameQuery(
        GameQueryKeys::Consent::IsChildTreated,
        {this, [this](const GameFeatureArgs*) -> std::any { return IsChildTreated(); }});
    featureManager.RegisterCustomGameQuery(
        GameQueryKeys::Consent::HasTrackingConsent,
        {this, [this](const GameFeatureArgs*) -> std::any { return IsTrackingAllowed(); }});
    featureManager.RegisterCustomGameQuery(
        GameQueryKeys::Consent::HasTargettedAdsConsent,
        {this, [this](const GameFeatureArgs*) -> std::any { return IsTargetedAdsAllowed(); }});
}

bool ConsentFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<ConsentSettings>(ConsentSettings::RESOURCE_PATH);
    m_saveStateContainer = StateSaveContainer<ConsentState>::CreateFromSettings(m_settings, FeatureManager());
    if (!m_saveStateContainer) return false;
    m_saveStateContainer->LoadState();
    if (State().needsConsentRevoked) {
        RevokeConsent();
        // Cleared and saved only after the revoke, so that a launch cut short in between repeats
        // it instead of losing it.
        State().needsConsentRevoked = false;
        Save();
    }
    return true;
}

void ConsentFeature::Init() {
    if (!IsPromptRequiredAgeGate()) {
        OnConsentReady();
        return;
    }
    // One shot, so that a later change of age does not report readiness from here a second time.
    FeatureManager().ListenForEventOneShot(Events::OnAgeChanged, {this, &ConsentFeature::OnConsentReady});
}

void ConsentFeature::OnConsentReady() {
    FeatureManager().BroadcastGameFeatureEvent(Events::OnConsentReady, this);
    // One more provider for each call, so that a late listener hears every earlier one.
    FeatureManager().ImmediatelyNotifyListeners(Events::OnConsentReady,
                                                {this, [this] { return FeatureManager().NotifierNullArgs(); }}, this);
}

void ConsentFeature::Save() {
    if (m_saveStateContainer) m_saveStateContainer->SaveState();
}

// The two options that switch the age gate off win over the GDPR one, which is looked at only when
// neither is set.
bool ConsentFeature::IsAgeRequired() const {
    const ConsentOptions options = Options();
    if (HasOption(options, ConsentOptions::DISABLE_ALL_CONSENT) ||
        HasOption(options, ConsentOptions::NO_AGE_GATE_ADULT_TREATED)) {
        return false;
    }
    if (HasOption(options, ConsentOptions::AGE_GATE_ONLY_REQUIRED_IN_GDPR)) return IsUserInGDPR();
    return true;
}

bool ConsentFeature::IsPromptRequiredAgeGate() const { return IsAgeRequired() && !HasValidAge(); }

bool ConsentFeature::IsChildTreated() const {
    const ConsentOptions options = Options();
    if (HasOption(options, ConsentOptions::DISABLE_ALL_CONSENT) ||
        HasOption(options, ConsentOptions::NO_AGE_GATE_ADULT_TREATED)) {
        return false;
    }
    const bool gdpr = IsUserInGDPR();
    if (HasOption(options, ConsentOptions::AGE_GATE_ONLY_REQUIRED_IN_GDPR) && !gdpr) return false;
    const int age = GetAge();
    // An age of 12 counts as a child everywhere, 14 only under GDPR, and 16 nowhere. A missing age
    // counts as a child too, unless one of the options above has already returned.
    if (!HasValidAge() || age < AGE_MIN_GLOBAL) return true;
    return gdpr && age < AGE_MIN_GDPR;
}

// The flags are bits and can be combined: a child without targeted adverts gets 2 | 1 = 3.
ConsentFeature::AdLimitingFlags ConsentFeature::GetAdLimiting() const {
    AdLimitingFlags flags = AdLimitingFlags::NONE;
    if (IsChildTreated()) flags = flags | AdLimitingFlags::CHILD_DIRECTED;
    if (!IsTargetedAdsAllowed()) flags = flags | AdLimitingFlags::DO_NOT_TRACK;
    return flags;
}

void ConsentFeature::SetAge(int age) {
    // Both answers are taken before the age changes, since a derived class may base them on it;
    // read later, they could not show a difference.
    const bool trackingBefore = IsTrackingAllowed();
    const bool targetedBefore = IsTargetedAdsAllowed();
    const int previousAge = GetAge();
    State().age = age;
    AgeEventArgs args(age);
    // Listeners run with the new age already in the state, but before it is saved.
    FeatureManager().BroadcastGameFeatureEvent(Events::OnAgeChanged, this, args);
    Save();
    // The answer goes to the disk as it is given: a game killed before its next save would ask a new player again.
    if (GameOrvex* host = GameOrvex::InstanceOrvex()) host->SaveGame(true);
    // The first answer announces both results even if neither moved, so that listeners get a
    // starting value. Going from unset to 30 sends both events; going from 20 to 30 sends only
    // those whose result differs.
    const bool first = previousAge == ConsentState::AGE_UNSET;
    if (const bool tracking = IsTrackingAllowed(); first || tracking != trackingBefore) {
        FeatureManager().BroadcastGameFeatureEvent(Events::OnTrackingAllowedChanged, this, tracking);
    }
    if (const bool targeted = IsTargetedAdsAllowed(); first || targeted != targetedBefore) {
        FeatureManager().BroadcastGameFeatureEvent(Events::OnTargettedAdsConsentChanged, this, targeted);
    }
}

// Setting the same state again neither saves nor broadcasts. The events carry the result of
// IsTrackingAllowed, not the stored choice, as the derived class may decide on other grounds.
void ConsentFeature::SetConsentServerConnect(ConsentStateType state) {
    Logging::LogAlways("Consent - Setting server consent to : {}",
                       EnumTable::Of<ConsentStateType>().NameOf(static_cast<int>(state)));
    if (state == State().tracking) return;
    State().tracking = state;
    Save();
    const bool allowed = IsTrackingAllowed();
    FeatureManager().BroadcastGameFeatureEvent(Events::OnTrackingConsentChanged, this, allowed);
    FeatureManager().BroadcastGameFeatureEvent(Events::OnTrackingAllowedChanged, this, allowed);
}

// Like the tracking setter, it passes on whether targeted adverts are allowed now, which need not
// match the state just stored.
void ConsentFeature::SetConsentTargettedAds(ConsentStateType state) {
    if (state == State().targettedAds) return;
    Logging::LogIfDebug("Adverts : Setting targetted advertising state to : {}",
                        EnumTable::Of<ConsentStateType>().NameOf(static_cast<int>(state)));
    State().targettedAds = state;
    Save();
    FeatureManager().BroadcastGameFeatureEvent(Events::OnTargettedAdsConsentChanged, this, IsTargetedAdsAllowed());
}

void ConsentFeature::OverridAgeIfNotSet(int age) {
    if (HasValidAge()) return;
    State().age = age;
    Save();
}

void ConsentFeature::OverrideConsentServerConnectIfUnrequested(ConsentStateType state) {
    // Only an unknown choice is replaced, so an answer the player has given survives a
    // carried-over value.
    if (State().tracking != ConsentStateType::UNKNOWN) return;
    State().tracking = state;
    Save();
}

void ConsentFeature::OverrideConsentTargettedAdsIfUnrequested(ConsentStateType state) {
    if (State().targettedAds != ConsentStateType::UNKNOWN) return;
    State().targettedAds = state;
    Save();
}

// Each test relies on the ones before it, so their order matters: 16 gives "16-24", 64 falls
// through to the last line and 65 gives "65+". A negative age lands in "<16".
std::string ConsentFeature::CategoriseAge(int age) {
    if (age < 16) return "<16";
    if (age < 25) return "16-24";
    if (age < 35) return "25-34";
    if (age < 45) return "35-44";
    if (age < 55) return "45 - 54";
    if (age > 64) return "65+";
    return "55-64";
}
