#pragma once

#include <string>

#include "leagues/records/LeagueRecords.h"

/// The rules of one game's leagues: the XP an event is worth, the bonus a new week starts with, the top rank, the
/// bounds of a display name and how often a failed XP send is tried again. The game makes one before the features
/// start, and shares it as "leagueTitleConfig".
class TitleConfigBase {
public:
    static constexpr int MAX_EVENT_RETRIES_DEFAULT = 3;
    static constexpr int XP_SCORE_MOD_INVALID = -1;

    virtual ~TitleConfigBase() = default;

    /// The highest rank; ranks run from 0.
    virtual int RankMax() const { return 8; }
    /// Both count 16-bit units.
    virtual int NameSizeMin() const { return 2; }
    virtual int NameSizeMax() const { return 20; }
    /// Consecutive failed XP sends before a logout, until the server says otherwise.
    virtual int MaxEventRetries() const { return MAX_EVENT_RETRIES_DEFAULT; }
    virtual int GetXpRolloverBonus(LeagueDefines::PromoStatus promoStatus, int currentRank) const = 0;
    virtual int GetXpScore(const std::string& eventId, int scoreValue, int streak) const = 0;
};
