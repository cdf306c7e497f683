#pragma once

#include "leagues/UserProfileData.h"
#include "leagues/rules/TitleConfigBase.h"

/// Pelluna's league rules: a finished run is worth its score, and a week that ended anywhere but the top league
/// gives a head start to those who stayed or went down.
class TitleConfigPelluna : public TitleConfigBase {
public:
    static constexpr const char* XP_EVENT_GAME_COMPLETE = "gc";

    /// What the league shows of a player's aquarium, sent as the profile's `customData`.
    struct UserProfileCustomData : UserProfileData::CustomDataBase {
        void Describe(Fields& fields) override;

        std::string currFish;  ///< The fish the player shows in the league.
        int fish = 0;          ///< Fish owned.
        int plants = 0;        ///< Decorations owned.
        int sanc = 0;          ///< The aquarium's expansion level.
    };

    /// None when the text is not a JSON object.
    static std::optional<UserProfileCustomData> ReadCustomData(const std::string& json);

    int GetXpRolloverBonus(LeagueDefines::PromoStatus promoStatus, int currentRank) const override;
    int GetXpScore(const std::string& eventId, int scoreValue, int streak) const override;
};
