/*
 * Checks two small lookups with tables of expected values: the pitch of a note in a chain and the
 * currency code of a pickup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/SoundDefinesPelluna.h"

TEST(SoundDefinesPelluna, ChainedNotesClimbTheMajorScaleWithLinearOctaves) {
    // Seven notes make an octave. Note 2 lies 4 semitones up and note 6 lies 11. Octaves add
    // instead of doubling, so note 14 has pitch 3 and not 4. Note -1 is one semitone below the
    // first.
    const struct {
        int note;
        float pitch;
    } cases[] = {{0, 1},
                 {2, std::pow(2.0f, 4.0f / 12)},
                 {6, std::pow(2.0f, 11.0f / 12)},
                 {7, 2},
                 {9, 2 * std::pow(2.0f, 4.0f / 12)},
                 {14, 3},
                 {-1, std::pow(2.0f, -1.0f / 12)}};
    for (const auto& each : cases)
        EXPECT_FLOAT_EQ(SoundDefinesPelluna::GetMusicalTone(each.note), each.pitch) << "note " << each.note;
}

TEST(CurrencyCodes, GemAndShellPickupsNameTheirCurrencyAndOthersHaveNone) {
    using Type = TemplatePickup::PickupType;
    EXPECT_EQ(CurrencyCodes::ToCurrencyCode(Type::PREMIUM), "GM");
    EXPECT_EQ(CurrencyCodes::ToCurrencyCode(Type::COIN), "ST");
    for (const Type other : {Type::STAR, Type::EVENT_CURRENCY}) {
        try {
            CurrencyCodes::ToCurrencyCode(other);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "no currency for that pickup";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "NoCurrencyDefined");
        }
    }
}
