/*
 * Ties the wave's list of enemy names to its authored field.
 */
#include "foundation/spawn/SpawnWaveGeneral.h"

REGISTER_TYPE(SpawnWaveGeneral);

void SpawnWaveGeneral::Describe(Fields& fields) { fields("m_enemies", m_enemies); }
