#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"

class Constellation;
class ItemSet;

/// The stars that a fish set's fish line up on while the player browses the set at home: one constellation for each
/// set, named by the set's id.
class FishSetFormation : public Component {
public:
    void Describe(Fields& fields) override;
    /// Once, when the home is set up: every constellation and the guide start hidden.
    void Init();
    /// The world points of the set's stars, in slot order; none when the set has no constellation.
    std::optional<std::vector<Vec2>> GetSetPositions(const std::string& setId) const;
    void ShowConstellation(const ItemSet& set, Color lineColor);
    void Hide() { Owner()->SetActive(false); }
    const std::vector<Ref<Constellation>>& Constellations() const { return m_constellations; }
    /// Gathers the constellations from the children, inactive ones too.
    void UpdateConstellations();

private:
    Ref<SceneObject> m_guide;
    std::vector<Ref<Constellation>> m_constellations;
};
