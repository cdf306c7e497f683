/*
 * Names the songs by id, one for each part of the game that has its own music.
 */
#pragma once

/// The songs.
namespace SongDefines {

inline constexpr const char* IN_GAME = "songInGame";
inline constexpr const char* AQUARIUM = "songAquarium";
inline constexpr const char* PRIZE_MACHINE = "songPrizeMachine";
inline constexpr const char* EDIT_MODE = "songEditMode";
inline constexpr const char* AMBIENT = "songAmbient";

}  // namespace SongDefines
