/*
 * Turns finished runs and weekly outcomes into league XP, and reads the aquarium summary stored in
 * a player's profile. The two XP rules depend only on their arguments and RankMax.
 */
#include "leagues/rules/TitleConfigPelluna.h"

#include "engine/core/Fields.h"

void TitleConfigPelluna::UserProfileCustomData::Describe(Fields& fields) {
    UserProfileData::CustomDataBase::Describe(fields);
    fields("currFish", currFish);
    fields("fish", fish);
    fields("plants", plants);
    fields("sanc", sanc);
}

std::optional<TitleConfigPelluna::UserProfileCustomData> TitleConfigPelluna::ReadCustomData(const std::string& json) {
    return Records::FromJson<UserProfileCustomData>(json);
}

int TitleConfigPelluna::GetXpRolloverBonus(LeagueDefines::PromoStatus promoStatus, int currentRank) const {
    // The top rank gets no head start whatever the outcome; below it, going down gives 2000 and
    // staying 1000.
    if (currentRank == RankMax()) return 0;
    switch (promoStatus) {
        case LeagueDefines::PromoStatus::DEMOTE: return 2000;
        case LeagueDefines::PromoStatus::STAY: return 1000;
        case LeagueDefines::PromoStatus::PROMOTE: return 0;
    }
    return 0;
}

int TitleConfigPelluna::GetXpScore(const std::string& eventId, int scoreValue, int /*streak*/) const {
    // Any other event id is worth nothing, and the streak has no effect.
    return eventId == XP_EVENT_GAME_COMPLETE ? scoreValue : 0;
}
