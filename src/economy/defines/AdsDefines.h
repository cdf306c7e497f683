/*
 * Holds the ids and timing numbers for advert offers, plus the check that decides whether an
 * advert may be shown now. Offers and placements use the same constant names in two nested
 * namespaces, so a caller has to qualify the name to get the intended id.
 */
#pragma once

/// Where adverts are offered, and how often.
namespace AdsDefines {

namespace OfferIds {
// These are pointers to text: compare them through std::string, because == between two of them
// compares addresses.
inline constexpr const char* DEFAULT = "default";
inline constexpr const char* POST_GAME_REWARDED = "offerPostGameRewarded";
inline constexpr const char* AQUARIUM_REWARDED = "offerAquariumRewarded";
inline constexpr const char* POST_GAME_INTERSTITIAL = "offerPostGameInterstitial";
inline constexpr const char* AQUARIUM_INTERSTITIAL = "offerAquariumInterstitial";
inline constexpr const char* PRE_GAME_REWARDED = "offerPreGame";
inline constexpr const char* MISSION_CHANGE_REWARDED = "offerMissionChange";
inline constexpr const char* CLAM_SECOND_PEARL = "offerSecondPearl";
inline constexpr const char* POST_GAME_REWARDED_GEMS = "postGameRewardedGems";
}  // namespace OfferIds

namespace PlacementIds {
// Most of these match the offer id without its "offer" prefix, as "offerPreGame" and "preGame" do.
// DEFAULT and POST_GAME_REWARDED_GEMS have the same text in both namespaces, so those values do
// not reveal which kind of id they are.
inline constexpr const char* DEFAULT = "default";
inline constexpr const char* POST_GAME_REWARDED = "postGameRewarded";
inline constexpr const char* AQUARIUM_REWARDED = "aquariumRewarded";
inline constexpr const char* POST_GAME_INTERSTITIAL = "postGameInterstitial";
inline constexpr const char* AQUARIUM_INTERSTITIAL = "aquariumInterstitial";
inline constexpr const char* PRE_GAME_REWARDED = "preGame";
inline constexpr const char* MISSION_CHANGE_REWARDED = "missionChange";
inline constexpr const char* CLAM_SECOND_PEARL = "secondPearl";
inline constexpr const char* POST_GAME_REWARDED_GEMS = "postGameRewardedGems";
}  // namespace PlacementIds

inline constexpr const char* DefaultRewardedVideo = "DefaultRewardedVideo";
inline constexpr const char* DefaultInterstitial = "DefaultInterstitial";
inline constexpr const char* ClamSecondPearlOffer = "ClamSecondPearlOffer";
// The intervals are whole minutes, so a shorter step than one minute needs another type or unit.
inline constexpr int AQUARIUM_ADVERT_MINUTES = 5;
inline constexpr int STANDARD_ADVERT_MINUTES = 2;
inline constexpr int FORCED_INTERSTITIAL_GAME_MINUTES = 0;
inline constexpr int FORCED_INTERSTITIAL_MENU_MINUTES = 1;
inline constexpr int AD_FLAVOR_TEXT_NUMBER = 6;
inline constexpr int MIN_MISSIONS_FOR_MISSION_CHANGE = 3;
inline constexpr int MIN_POWERUPS_FOR_POWERUP_OFFER = 3;

/// Adverts are shown only while the screen is upright.
bool ReadyToShowAds();

}  // namespace AdsDefines
