/*
 * Names the gifts, advert offers and shop extras by catalogue id, and tells whether a given id
 * belongs to the live event's bundle offer. That test reads the array of bundle products, so a
 * product added there is recognised without touching the function.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

/// Catalogue ids of free gifts, advert offers and the live events' store offers.
namespace OfferDefines {

inline constexpr const char* GAMEPLAY_TIP = "gameplayTip";
inline constexpr const char* DECO_BUNDLE_1 = "decoBundle1";
inline constexpr const char* FREE_LARGE_DECO = "decoSet2L2";
// The same id as MinigameDefines::DECO_ID_FIRST_MINIGAME, so change both together.
inline constexpr const char* FREE_MINIGAME = "decoSetMG0";
inline constexpr const char* MERCH_BUTTON = "merchButton";
inline constexpr const char* OFFER_ID_CLAM = "adOfferSecondPearl";
inline constexpr const char* OFFER_ID_POST_GAME_1 = "adOfferExtraShells";
inline constexpr const char* OFFER_ID_POST_GAME_2 = "adOfferExtraShells2";
inline constexpr const char* OFFER_ID_POST_GAME_3 = "adOfferExtraShells3";
inline constexpr const char* OFFER_ID_POST_GAME_4 = "adOfferInterstitial";
inline constexpr const char* OFFER_ID_POST_GAME_SHELLS = "postGameRewarded";
inline constexpr const char* OFFER_ID_POST_GAME_GEMS = "postGameRewardedGems";
inline constexpr const char* OFFER_ID_POST_GAME_REVIVE = "adOfferRevive";
inline constexpr const char* OFFER_ID_GO_ONLINE = "adOfferGoOnline";
inline constexpr const char* POST_GAME_OFFER = "postGameOffer";

/// The products that a live event's bundle offer sells in the shop.
inline constexpr std::array<std::string_view, 1> EVENT_BUNDLE_ITEMS = {"eventGemOffer"};

// Compares characters, not pointers, and heeds case: "eventGemOffer" gives true, "gems25" or an
// empty id gives false. The id must not come from a null char pointer.
inline bool IsTailoredGemOfferItem(std::string_view itemId) {
    return std::ranges::find(EVENT_BUNDLE_ITEMS, itemId) != EVENT_BUNDLE_ITEMS.end();
}

}  // namespace OfferDefines
