/*
 * Runs the base update first, then culling on its result.
 */
#include "level/entities/LevelEntBoost.h"

REGISTER_TYPE(TemplateBoost);
REGISTER_TYPE(LevelEntBoost);

void LevelEntBoost::UpdateEntity() {
    LevelEntBase::UpdateEntity();
    DoLevelCulling();
}
