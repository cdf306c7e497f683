/*
 * Turns moments of play into named analytics events with small sets of key and value parameters.
 * Most functions choose the event name and keys, then go through Post, which writes a debug line
 * and picks the matching form of LogEvent; the rewarded video functions reach it by way of
 * PostPlacement. The gift and kickback functions call LogEvent directly. Nothing is kept between
 * calls, so the functions need no particular order.
 */
#include "game/analytics/AnalyticsExtensions.h"

#include "engine/core/EnumNames.h"
#include "framework/diagnostics/Logging.h"
#include "game/quality/Quality.h"
#include "services/analytics/AnalyticsFeature.h"

namespace AnalyticsExtensions {

namespace {

void Post(AnalyticsFeature& feature, const std::string& name, const AnalyticsParams& params = {}) {
    Logging::LogIfDebug("AnalyticsFeature: Send {} event sent", name);
    // An event without parameters goes through the overload that takes the name alone, so no empty
    // parameter set is handed over.
    if (params.empty())
        feature.LogEvent(name);
    else
        feature.LogEvent(name, params);
}

void PostPlacement(AnalyticsFeature& feature, const std::string& name, const std::string& placement) {
    Post(feature, name, {{"placement", placement}});
}

}  // namespace

// The tier is reported by its enumerator name, not its number, so renaming an enumerator changes
// the reported value. The cast is there because NameOf is given a 64-bit integer.
void PostQualitySetting(AnalyticsFeature& feature, HardwareTiers tier) {
    Post(feature, "qualitySetting", {{"id", EnumTable::Of<HardwareTiers>().NameOf(static_cast<int64_t>(tier))}});
}

void PostClearAquariumRock(AnalyticsFeature& feature, bool succeeded, const std::string& itemId) {
    Post(feature, "clearRocks", {{"state", succeeded}, {"id", itemId}});
}

void PostStartNormalGame(AnalyticsFeature& feature) { Post(feature, "normalModeStart"); }

// The zone travels under the general key "id" and the fish under "pelluna"; the keys do not follow
// the argument names.
void PostEndNormalGame(AnalyticsFeature& feature, int distance, int shells, const std::string& zoneId,
                       float sessionTime, const std::string& fishId) {
    Post(feature, "normalModeEnd",
         {{"distance", distance},
          {"shells", shells},
          {"id", zoneId},
          {"sessionTime", sessionTime},
          {"pelluna", fishId}});
}

// The literal is made a std::string explicitly, because a bare character pointer converts to bool
// more readily than to a class type.
void PostShareImage(AnalyticsFeature& feature) { Post(feature, "shareImage", {{"page", std::string("afterGame")}}); }

// The step is part of the event name, not a parameter: step 3 posts "onb_3". No range is checked
// here.
void PostTutorialStep(AnalyticsFeature& feature, int step) { Post(feature, "onb_" + std::to_string(step)); }

void PostClamOpen(AnalyticsFeature& feature, bool firstPick, int shells) {
    Post(feature, "clamOpen", {{"state", firstPick}, {"shells", shells}});
}

void PostSendChallenge(AnalyticsFeature& feature, int score, bool wasHighScore) {
    Post(feature, "sendChallenge", {{"score", score}, {"wasHighScore", wasHighScore}});
}

void PostRewardedVideoAvailable(AnalyticsFeature& feature, const std::string& placement) {
    PostPlacement(feature, "rewarded_available", placement);
}

void PostRewardedVideoOptIn(AnalyticsFeature& feature, const std::string& placement) {
    PostPlacement(feature, "rewarded_opt_in", placement);
}

void PostRewardedVideoComplete(AnalyticsFeature& feature, const std::string& placement) {
    PostPlacement(feature, "rewarded_completed", placement);
}

void PostRewardedVideoFail(AnalyticsFeature& feature, const std::string& placement) {
    PostPlacement(feature, "rewarded_failed", placement);
}

void PostPrizecanoStart(AnalyticsFeature& feature, int shells) {
    Post(feature, "prizecanoStart", {{"shells", shells}});
}

void PostPrizecanoResult(AnalyticsFeature& feature, int shells, int sessionTime, bool wonPrize, int numPrizesRem,
                         bool enteredWormhole) {
    Post(feature, "prizecanoEnd",
         {{"shells", shells},
          {"sessionTime", sessionTime},
          {"wonPrize", wonPrize},
          {"numPrizesRem", numPrizesRem},
          {"enteredWormhole", enteredWormhole}});
}

void PostStartingLanguage(AnalyticsFeature& feature, const std::string& languageCode) {
    Post(feature, "startLang", {{"id", languageCode}});
}

// Posted whether or not the offer was taken; "state" carries the difference.
void PostAfterGameOfferAccepted(AnalyticsFeature& feature, const std::string& itemId, bool taken, int shells) {
    Post(feature, "offerSeen", {{"id", itemId}, {"state", taken}, {"shells", shells}});
}

void PostMerchButtonPressed(AnalyticsFeature& feature) { Post(feature, "merchButton"); }

void PostUnsupportedDevice(AnalyticsFeature& feature, const std::string& deviceModel) {
    Post(feature, "unsupportedDevice", {{"id", deviceModel}});
}

// The gift events are frequent, so they go without a log line.
void PostGiftSent(AnalyticsFeature& feature) { feature.LogEvent("giftSent"); }

void PostGiftReceived(AnalyticsFeature& feature) { feature.LogEvent("giftReceived"); }

// A kickback of 2 posts "giftKickbackReceived_2", while 0 or 4 returns without posting anything.
void PostKickbackReceived(AnalyticsFeature& feature, int kickback) {
    if (kickback >= 1 && kickback <= 3) feature.LogEvent("giftKickbackReceived_" + std::to_string(kickback));
}

}  // namespace AnalyticsExtensions
