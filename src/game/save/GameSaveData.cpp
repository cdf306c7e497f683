/*
 * Names the fields of the save record, converts the offer's time between milliseconds and
 * DateTime, and fills gaps from older keys. The migration belongs after the record is loaded,
 * since a field that already holds a value wins over its old key.
 */
#include "game/save/GameSaveData.h"

#include <charconv>

#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/IGameSave.h"
#include "game/save/GameSavePelluna.h"

void GameSaveData::Describe(Fields& fields) {
    fields("gameSeed", gameSeed);
    fields("selectedCharacter", selectedCharacter);
    fields("leagueFish", leagueFish);
    fields("powerupTime", powerupTime);
}

DateTime GameSaveData::PowerUpTime() const { return ExtensionsTime::GetDateTimeFromJSMillis(powerupTime); }
void GameSaveData::SetPowerUpTime(DateTime time) { powerupTime = ExtensionsTime::GetJSMillisFromDateTime(time); }

void GameSaveData::MigrateFromOldKeys() {
    using namespace GameSavePelluna;
    IGameSave& store = GameOrvex::Save();
    const std::string selected = KeyName(KeyString::SELECTED_CHAR), offerTime = KeyName(KeyInt::POWERUP_OFFER_TIME);
    if (selectedCharacter.empty() && store.HasKey(selected)) selectedCharacter = store.GetStringValue(selected);
    // Only a negative time is unset; 0 is a real value and is not replaced.
    if (powerupTime < 0 && store.HasKey(offerTime)) {
        // A time that does not read makes the offer due at once.
        const std::string text = store.GetStringValue(offerTime);
        int64_t millis = 0;
        // The whole text has to be a number. "1500" gives 1500, while "15x" stops at the x and,
        // like an empty text, gives 0.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), millis);
        powerupTime = error == std::errc() && end == text.data() + text.size() ? millis : 0;
    }
    if (leagueFish.empty() && store.HasKey("leagueFish")) {
        leagueFish = store.GetStringValue("leagueFish");
        store.DeleteKey("leagueFish");
    }
}
