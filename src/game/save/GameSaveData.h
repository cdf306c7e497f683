#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/save/StateSaveBase.h"

/// The "gameSave" record: the selected fish, the league fish, the seed and the daily powerup offer's time.
struct GameSaveData : StateSaveBase {
    static constexpr const char* SAVE_KEY = "gameSave";

    void Describe(Fields& fields) override;
    /// Takes what older versions kept under keys of their own, where the record has nothing yet.
    void MigrateFromOldKeys();

    /// Unset before the first offer.
    DateTime PowerUpTime() const;
    void SetPowerUpTime(DateTime time);

    int32_t gameSeed = 0;  ///< Never written by the game.
    std::string selectedCharacter;
    std::string leagueFish;
    int64_t powerupTime = -1;  ///< Milliseconds since 1970; -1 when unset.
};
