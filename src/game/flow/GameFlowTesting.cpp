/*
 * Binds both promo settings to their field names for reading.
 */
#include "game/flow/GameFlowTesting.h"

REGISTER_TYPE(GameFlowTesting);

void GameFlowTesting::Describe(Fields& fields) {
    fields("showNimbrelPromo", showNimbrelPromo);
    fields("nimbrelPromoChance", nimbrelPromoChance);
}
