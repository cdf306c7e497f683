#pragma once

#include "framework/save/StateSaveBase.h"

/// Whether and when the player may be asked to rate the game again.
struct RatingData : StateSaveBase {
    enum class AppRatingState { RATED = 0, DONT_RATE = 1, REMIND_ME = 2 };

    static constexpr float UNDETERMINED = -1;

    void Describe(Fields& fields) override;

    AppRatingState state = AppRatingState::RATED;
    float nextRatingPrompt = UNDETERMINED;  ///< The tracked statistic's value after which the next prompt is due.
};
