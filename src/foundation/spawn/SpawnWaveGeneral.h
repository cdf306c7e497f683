#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class SpawnWaveBase : public Component {
public:
    virtual bool Spawn(Vec3 position) = 0;
};

/// A wave that lists its enemies by entity name. It does not spawn them: that is for a subclass that knows entities.
class SpawnWaveGeneral : public SpawnWaveBase {
public:
    void Describe(Fields& fields) override;
    bool Spawn(Vec3) override { return true; }

protected:
    std::vector<std::string> m_enemies;
};
