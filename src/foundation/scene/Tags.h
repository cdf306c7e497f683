#pragma once

/// The tags that scene objects may bear. Case matters: "Death" and "death" are two tags.
namespace Tags {

inline constexpr const char* Boost = "Boost";
inline constexpr const char* Death = "Death";
inline constexpr const char* death = "death";
inline constexpr const char* EditorOnly = "EditorOnly";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* GameController = "GameController";
inline constexpr const char* IgnoreClicks = "IgnoreClicks";
inline constexpr const char* Magnet = "Magnet";
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* Pickup = "Pickup";
inline constexpr const char* pickup = "pickup";
inline constexpr const char* Player = "Player";
inline constexpr const char* Respawn = "Respawn";
inline constexpr const char* Translucent = "Translucent";
inline constexpr const char* Untagged = "Untagged";

}  // namespace Tags
