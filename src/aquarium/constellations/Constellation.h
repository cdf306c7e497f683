#pragma once

#include <vector>

#include "engine/scene/Component.h"

class SpriteRenderer;

/// Marks a star of a constellation; the star is the sprite on its object.
class ConstellationStar : public Component {};

/// A thin line laid between two stars. Its sprite is 1/40 of a world unit long at scale 1.
class ConstellationLine : public Component {
public:
    void Describe(Fields& fields) override;
    /// Keeps its last placement while a point is missing.
    void UpdateLine();

private:
    Ref<SceneObject> m_point1, m_point2;
};

/// The figure that a fish set's fish line up on while the player browses the set at home: one star for each fish, in
/// slot order, joined by lines. Its object name is the set's id. The stars twinkle.
class Constellation : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gathers the stars and lines from its children, in child order, and lays the lines.
    void UpdateConstellation();
    void UpdateLines();
    const std::vector<Ref<SpriteRenderer>>& Stars() const { return m_stars; }
    const std::vector<Ref<SpriteRenderer>>& Lines() const { return m_lines; }

protected:
    void OnStart() override { UpdateLines(); }
    void Update() override;

private:
    std::vector<Ref<SpriteRenderer>> m_stars, m_lines;
};
