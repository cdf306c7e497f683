/*
 * Declares the posting functions that game code calls to report play, purchases of chance, offers,
 * videos, gifts and device facts. Each takes the feature by reference, so a caller must already
 * hold a valid one, and returns nothing, so a caller learns nothing about delivery.
 */
#pragma once

#include <string>

class AnalyticsFeature;
// The opaque declaration keeps the quality header out of this one. A scoped enum without a stated
// type is based on int, so its definition must agree.
enum class HardwareTiers;

/// The game's own analytics events, one function each. Callers fetch the analytics feature first and post nothing
/// when there is none.
namespace AnalyticsExtensions {

void PostQualitySetting(AnalyticsFeature& feature, HardwareTiers tier);
void PostClearAquariumRock(AnalyticsFeature& feature, bool succeeded, const std::string& itemId);
void PostStartNormalGame(AnalyticsFeature& feature);
/// `sessionTime` in seconds.
void PostEndNormalGame(AnalyticsFeature& feature, int distance, int shells, const std::string& zoneId,
                       float sessionTime, const std::string& fishId);
void PostShareImage(AnalyticsFeature& feature);
// Each step number makes an event name of its own.
void PostTutorialStep(AnalyticsFeature& feature, int step);
void PostClamOpen(AnalyticsFeature& feature, bool firstPick, int shells);
void PostSendChallenge(AnalyticsFeature& feature, int score, bool wasHighScore);
// The four rewarded video functions send the same single parameter and differ only in the event
// name.
void PostRewardedVideoAvailable(AnalyticsFeature& feature, const std::string& placement);
void PostRewardedVideoOptIn(AnalyticsFeature& feature, const std::string& placement);
void PostRewardedVideoComplete(AnalyticsFeature& feature, const std::string& placement);
void PostRewardedVideoFail(AnalyticsFeature& feature, const std::string& placement);
void PostPrizecanoStart(AnalyticsFeature& feature, int shells);
/// `sessionTime` in whole seconds.
void PostPrizecanoResult(AnalyticsFeature& feature, int shells, int sessionTime, bool wonPrize, int numPrizesRem,
                         bool enteredWormhole);
void PostStartingLanguage(AnalyticsFeature& feature, const std::string& languageCode);
// `taken` may be false: the event is posted either way.
void PostAfterGameOfferAccepted(AnalyticsFeature& feature, const std::string& itemId, bool taken, int shells);
void PostMerchButtonPressed(AnalyticsFeature& feature);
void PostUnsupportedDevice(AnalyticsFeature& feature, const std::string& deviceModel);
void PostGiftSent(AnalyticsFeature& feature);
void PostGiftReceived(AnalyticsFeature& feature);
/// Only kickbacks 1 to 3 are events.
void PostKickbackReceived(AnalyticsFeature& feature, int kickback);

}  // namespace AnalyticsExtensions
