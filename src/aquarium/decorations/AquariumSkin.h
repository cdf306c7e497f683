#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/Ref.h"

class Sprite;

/// The look of the aquarium's plants, rocks and characters. The default is "SkinDefault/default"; live events bring
/// their own.
class AquariumSkin : public Asset {
public:
    void Describe(Fields& fields) override;

    const std::vector<Ref<Sprite>>& Greenery() const { return m_greenery; }
    const Gradient& GreeneryGradient() const { return m_greeneryGradient; }
    const std::vector<Ref<Sprite>>& Details() const { return m_details; }
    const Gradient& DetailsGradient() const { return m_detailsGradient; }
    Ref<Sprite> BlockerBase() const { return m_blockerBase; }
    Color VolcanoHolesColour() const { return m_volcanoHolesColour; }
    Color ClamTextColor() const { return m_clamTextColor; }

private:
    std::vector<Ref<Sprite>> m_greenery, m_details;
    Gradient m_greeneryGradient, m_detailsGradient;
    Ref<Sprite> m_blockerBase;
    Color m_volcanoHolesColour{0.5f, 0.5f, 0.5f, 1};
    Color m_clamTextColor{1, 1, 1, 1};
};
