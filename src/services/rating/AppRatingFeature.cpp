/*
 * Decides when the player is due to be asked for a rating and remembers the answer. LoadSettings
 * brings in the settings and the saved RatingData, Init fills in the first threshold, and
 * IsTimeForRatingReminder compares a tracked value with it. The answer arrives through
 * AcceptAppRating, DeclineRating or SetRateUsReminder, each of which changes the state, saves it
 * and broadcasts an analytics event.
 */
#include "services/rating/AppRatingFeature.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"

REGISTER_TYPE(AppRatingSettings);

void AppRatingSettings::RateUsStrings::Describe(Fields& fields) {
    fields.Term("buttonOk", buttonOk);
    fields.Term("buttonLater", buttonLater);
    fields.Term("buttonNo", buttonNo);
    fields.Term("title", title);
    fields.Term("negativeTitle", negativeTitle);
    fields.Term("message", message);
    fields.Term("message_nagative", message_nagative);
    fields.Term("message_feedback_button", message_feedback_button);
}

namespace {

// Logs all problems of one record as a single error and returns whether there were none, so the
// IsValid methods can return its result directly.
bool Report(const char* record, const std::vector<const char*>& problems) {
    if (problems.empty()) return true;
    std::string line = fmt::format("{} errors were found with {} settings:", problems.size(), record);
    for (const char* problem : problems) line += std::string("\n ") + problem;
    Logging::LogError(line);
    return false;
}

}  // namespace

// Only the three buttons and the title are required; an empty message or an empty negative text
// still passes. Each call with problems logs them again.
bool AppRatingSettings::RateUsStrings::IsValid() const {
    std::vector<const char*> problems;
    if (buttonOk.empty()) problems.push_back("buttonOk must have a value");
    if (buttonLater.empty()) problems.push_back("buttonLater must have a value");
    if (buttonNo.empty()) problems.push_back("buttonNo must have a value");
    if (title.empty()) problems.push_back("title must have a value");
    return Report("RateUsStrings", problems);
}

void AppRatingSettings::RateUsCustom::Describe(Fields& fields) {
    fields.Term("title", title);
    fields("dialogAsset", dialogAsset);
}

bool AppRatingSettings::RateUsCustom::IsValid() const {
    std::vector<const char*> problems;
    if (title.empty()) problems.push_back("title must have a value");
    if (dialogAsset.empty()) problems.push_back("dialogAsset must have a value");
    return Report("RateUsCustom", problems);
}

void AppRatingSettings::Describe(Fields& fields) {
    StateSaveFeatureSettings::Describe(fields);
    fields("trackedStat", trackedStat);
    fields("numToInitialPrompt", numToInitialPrompt);
    fields("numToPromptInterval", numToPromptInterval);
    fields("numToInitialPromptArcade", numToInitialPromptArcade);
    fields("numToPromptIntervalArcade", numToPromptIntervalArcade);
    fields("iosAppId", iosAppId);
    fields("rateUsDialogMode", rateUsDialogMode);
    fields("rateUsStrings", rateUsStrings);
    fields("rateUsCustomDialog", rateUsCustomDialog);
}

void RatingData::Describe(Fields& fields) {
    fields("state", state);
    fields("nextRatingPrompt", nextRatingPrompt);
}

bool AppRatingFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<AppRatingSettings>(AppRatingSettings::RESOURCE_PATH);
    // The container is built from the settings, so they have to be loaded first. Without a
    // container there is nowhere to keep the state, and loading is reported as failed.
    m_saveStateContainer = StateSaveContainer<RatingData>::CreateFromSettings(m_settings, FeatureManager());
    if (!m_saveStateContainer) return false;
    m_saveStateContainer->LoadState();
    return true;
}

void AppRatingFeature::Init() {
    // UNDETERMINED marks a state that has never been given a threshold. A saved threshold is left
    // alone, so changing numToInitialPrompt in the settings does not move it for players who
    // already have one.
    if (State().nextRatingPrompt == RatingData::UNDETERMINED) {
        State().nextRatingPrompt = static_cast<float>(m_settings->numToInitialPrompt);
        State().state = RatingData::AppRatingState::REMIND_ME;
    }
    m_promptInterval = m_settings->numToPromptInterval;
}

// The value must pass the threshold, not just reach it: with a threshold of 10, a value of 10 is
// too early and 11 is due. Once the state is RATED or DONT_RATE, no value is enough until
// SetRateUsReminder puts REMIND_ME back.
bool AppRatingFeature::IsTimeForRatingReminder(float trackedValue) {
    return State().state == RatingData::AppRatingState::REMIND_ME && State().nextRatingPrompt < trackedValue;
}

// The event depends on the state at the time of the call, so this has to run before the accept,
// decline or reminder call that replaces it.
void AppRatingFeature::ReportRatingOffered() {
    FeatureManager().BroadcastGameFeatureEvent(State().state == RatingData::AppRatingState::REMIND_ME
                                                   ? AnalyticsEventTypes::RATE_APP_REMINDER
                                                   : AnalyticsEventTypes::RATE_APP_OFFER,
                                               this);
}

void AppRatingFeature::AcceptAppRating() {
    State().state = RatingData::AppRatingState::RATED;
    // Saved before the platform's rating screen opens, so the answer is already recorded if the
    // player does not come back from it.
    Save();
    Logging::LogIfDebug("AppRatingFeature: Accept App Rating");
    PlatformShowAppRating();
    FeatureManager().BroadcastGameFeatureEvent(AnalyticsEventTypes::RATE_APP_ACCEPT, this);
}

// Leaves nextRatingPrompt as it is; the DONT_RATE state alone keeps further reminders away.
void AppRatingFeature::DeclineRating() {
    State().state = RatingData::AppRatingState::DONT_RATE;
    Save();
    Logging::LogAlways("AppRatingFeature: Declined to rate.");
    FeatureManager().BroadcastGameFeatureEvent(AnalyticsEventTypes::RATE_APP_DECLINE, this);
}

void AppRatingFeature::SetRateUsReminder(float trackedValue) {
    State().state = RatingData::AppRatingState::REMIND_ME;
    // Counts from the value at the time of the answer, not from the old threshold. With an
    // interval of 10 and a value of 25 the new threshold is 35, so the next prompt is due above
    // 35.
    State().nextRatingPrompt = static_cast<float>(m_promptInterval) + trackedValue;
    Logging::LogAlways("AppRatingFeature: Set rating Reminder in {}", m_promptInterval);
    Save();
    FeatureManager().BroadcastGameFeatureEvent(AnalyticsEventTypes::RATE_APP_LATER, this);
}
