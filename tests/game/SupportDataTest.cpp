/*
 * Credits a running game with shells and premium, then checks that the JSON of a gathered record
 * holds both balances, an empty current event and an owned fish.
 */
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "game/Game.h"
#include "game/support/SupportData.h"
#include "journeys/harness/Journey.h"

using SupportDataJourney = Journey;

TEST_F(SupportDataJourney, TheRecordCarriesTheBalancesAndTheThingsOwned) {
    Launch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    Game::Inventory()->CoinsWon(120);
    Game::Inventory()->PremiumWon(7);
    SupportData data;
    // Comes after both credits, as the record must show them.
    data.Gather();
    const std::string json = Records::ToJson(data);
    EXPECT_THAT(json, testing::HasSubstr(R"("premium":7)"));
    EXPECT_THAT(json, testing::HasSubstr(R"("shells":120)"));
    EXPECT_THAT(json, testing::HasSubstr(R"("currentEvent":"")"));
    EXPECT_THAT(json, testing::HasSubstr("koiBlue"));
}
