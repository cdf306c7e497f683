/*
 * Paces waves with a timer that the update advances and a successful `GetWave` restarts. The
 * caller has to keep asking, since nothing is handed out unasked.
 */
#include "foundation/spawn/SpawnControllerGeneral.h"

REGISTER_TYPE(SpawnControllerGeneral);

void SpawnControllerGeneral::Describe(Fields& fields) {
    fields("m_startWaves", m_startWaves);
    fields("m_waves", m_waves);
    fields("m_baseSpawnInterval", m_baseSpawnInterval);
    fields("m_baseSpawnIntervalRand", m_baseSpawnIntervalRand);
    fields("m_spawnIntervalMod", m_spawnIntervalMod);
}

Ref<SpawnWaveBase> SpawnControllerGeneral::GetWave() {
    if (!IsWaveReady()) return nullptr;
    m_spawnIntervalTimer = 0.0f;
    // A base of 4 with a random part of 0.5 gives 4 to 6 seconds. The modifier is applied in
    // `IsWaveReady` instead, so changing it also affects the interval under way.
    m_spawnInterval = Random::Range(m_baseSpawnInterval, m_baseSpawnInterval * (1.0f + m_baseSpawnIntervalRand));
    if (m_startSequence < std::ssize(m_startWaves)) return m_startWaves[m_startSequence++];
    if (m_waves.empty()) return nullptr;
    m_selector.Update();
    return m_waves[m_selector.SelectObject()];
}

void SpawnControllerGeneral::OnCreated() {
    // The selector holds positions in `m_waves`, so that list must keep its order and length from
    // here on.
    for (int index = 0; index < std::ssize(m_waves); ++index) m_selector.AddSelection(index, {});
}
