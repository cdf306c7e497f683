#pragma once

/// Item and leaderboard ids that the inventory relies on.
namespace InventoryDefines {

inline constexpr const char* DECO_SLOT = "decoSlot";
inline constexpr const char* BOARD_ID_SCORE = "scorenormal";
inline constexpr const char* BOARD_ID_NOMMIGOB_SCORE = "nommigobScore";
inline constexpr const char* GEM_25 = "gems25";

}  // namespace InventoryDefines
