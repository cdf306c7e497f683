#pragma once

/// The keys of the properties that the host shares, each with the exact type of its value.
namespace SharedFeatureKeys {

inline constexpr const char* GAME_SAVE = "save";                         ///< IGameSave*
inline constexpr const char* USER_INFO = "userInfo";                     ///< UserInfo*
inline constexpr const char* GAME_ID = "gameId";                         ///< std::string
inline constexpr const char* GAME_VERSION = "gameVersion";               ///< int
inline constexpr const char* TIME_MANAGER = "timeManager";               ///< TimeManager*
inline constexpr const char* PLAYER_OPTIONS = "playerOptions";           ///< PlayerOptions*
inline constexpr const char* LEAGUE_TITLE_CONFIG = "leagueTitleConfig";  ///< TitleConfigBase*

}  // namespace SharedFeatureKeys
