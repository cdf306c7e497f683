/*
 * Names the templates for cards, dialogs and shop items that code creates by string, and fixes
 * some colours and picture sizes. A template's name and its constant have to change together, as
 * the compiler can't check one against the other.
 */
#pragma once

#include "engine/core/Color.h"

/// Templates that code instantiates by name, and a few looks.
namespace UIDefines {

inline constexpr const char* MISSIONS = "mission";
inline constexpr const char* ADVERT_POWERUP = "advertPowerup";
inline constexpr const char* NO_ADVERT_POWERUP = "noAdvertPowerup";
inline constexpr const char* DIALOG = "dialog";
inline constexpr const char* FISH_CARD = "fishCard";
inline constexpr const char* DECO_CARD = "decoCard";
inline constexpr const char* POWERUP_CARD = "powerupCard";
inline constexpr const char* ZONE_CARD = "zoneCard";
inline constexpr const char* SHOP_ITEM = "shopItem";
inline constexpr const char* SHOP_MERCH_ITEM = "shopMerchItem";
inline constexpr const char* EVENT_DIALOG = "dialogEvent";
inline constexpr const char* PURCHASE_DIALOG = "dialogPurchase";
inline constexpr const char* WHATS_NEW = "dialogWhatsNew";
inline constexpr const char* NAME_ENTRY = "dialogNameEntry";
// Colours give red, green and blue from 0 to 1, then an alpha of 1, which is opaque.
inline constexpr Color DARKENED{0.96f, 0.95f, 0.93f, 1};
inline constexpr Color FACEBOOK_COLOR{0.23f, 0.34f, 0.61f, 1};
inline constexpr Color CHALLENGE_DISABLED{0.64f, 0.625f, 0.6f, 1};
// Width, then height. The photo versions are square: 676 by 676 here against 630 by 364 without a
// photo.
inline const Vec2 m_detailSizeRegular{630, 364};
inline const Vec2 m_detailSizeRegularPhoto{676, 676};
inline const Vec2 m_detailSizeRare{530, 264};
inline const Vec2 m_detailSizeRarePhoto{530, 530};
inline const Vec2 m_sharePhotoPachinko{0, 513.7f};
inline constexpr const char* XPROMO_TAVRO = "dialogXpromoTavro";
inline constexpr const char* XPROMO_NIMBREL = "dialogXpromoNimbrel";

}  // namespace UIDefines
