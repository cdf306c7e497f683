#pragma once

#include "foundation/random/RegrowthSelector.h"
#include "foundation/spawn/SpawnWaveGeneral.h"

class SpawnControllerBase : public Component {
public:
    virtual bool IsWaveReady() const = 0;
    /// Nothing until a wave is ready.
    virtual Ref<SpawnWaveBase> GetWave() = 0;
};

/// Hands out a wave at each interval: the start waves in order, and then the others at random.
class SpawnControllerGeneral : public SpawnControllerBase {
public:
    void Describe(Fields& fields) override;

    bool IsWaveReady() const override { return m_spawnIntervalTimer > m_spawnInterval * m_spawnIntervalMod; }
    Ref<SpawnWaveBase> GetWave() override;
    /// Below 1, waves come sooner.
    void SetIntevalMod(float rampMod) { m_spawnIntervalMod = rampMod; }

protected:
    void OnCreated() override;
    void Update() override { m_spawnIntervalTimer += Time::Delta(); }

private:
    std::vector<Ref<SpawnWaveGeneral>> m_startWaves;
    int m_startSequence = 0;
    std::vector<Ref<SpawnWaveGeneral>> m_waves;
    float m_baseSpawnInterval = 4.0f;
    float m_baseSpawnIntervalRand = 0.0f;  ///< The part of the base that may be added.
    float m_spawnIntervalMod = 1.0f;
    float m_spawnInterval = 0.0f;
    float m_spawnIntervalTimer = 0.0f;
    RegrowthSelector<int> m_selector;
};
