#pragma once

#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

/// Draws the renderers on and below its object as one piece, at the group's own layer, order and depth. Their layers
/// and orders then only count among themselves, and a sprite mask in the group affects nothing outside it. Groups nest.
class SortingGroup : public Component {
public:
    SortingGroup();
    void Describe(Fields& fields) override;

    int SortingLayerId() const { return m_sorting.LayerId(); }
    void SetSortingLayerId(int id) { m_sorting.SetLayerId(id); }
    std::string SortingLayerName() const { return SortingLayers::IdToName(SortingLayerId()); }
    void SetSortingLayerName(std::string_view name) { SetSortingLayerId(SortingLayers::NameToId(name)); }
    int SortingOrder() const { return m_sorting.Order(); }
    void SetSortingOrder(int order) { m_sorting.SetOrder(order); }
    const SortingPlace& Sorting() const { return m_sorting; }
    uint64_t Serial() const { return m_serial; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    SortingPlace m_sorting;
    uint64_t m_serial;
};
