#pragma once

#include "engine/assets/Asset.h"

class Material;

/// The game's shared world effects, held by `Game` and loaded from the "effects" asset. The load sequence calls
/// `Init` and the frame calls `UpdateEffects`; neither has anything to do yet, since the decorations sway by
/// themselves.
class EffectsManager : public Asset {
public:
    /// What the aquarium's decorations share.
    struct AquariumEffectsClass {
        void Describe(Fields& fields);

        Ref<Material> DecoSwayMaterial;  ///< Optional.
    };

    void Describe(Fields& fields) override;
    void Init() {}
    void UpdateEffects() {}

    const AquariumEffectsClass& AquariumEffects() const { return m_aquariumEffects; }

private:
    AquariumEffectsClass m_aquariumEffects;
};
