#pragma once

#include <span>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

/// A ribbon through a list of points, whose width and colour change evenly from its start to its end. Widths are in
/// world units, whatever the object's scale.
class LineRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;
    Bounds WorldBounds() const override;

    int PositionCount() const { return int(m_positions.size()); }
    /// New points start at the origin.
    void SetPositionCount(int count) { m_positions.resize(count); }
    Vec3 GetPosition(int index) const { return m_positions.at(index); }
    void SetPosition(int index, Vec3 position) { m_positions.at(index) = position; }
    void SetPositions(std::span<const Vec3> positions) { m_positions.assign(positions.begin(), positions.end()); }
    bool UsesWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    Color StartColor() const { return m_startColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    Color EndColor() const { return m_endColor; }
    void SetEndColor(const Color& color) { m_endColor = color; }

private:
    std::span<const Ribbon::Point> LayOut() const;

    std::vector<Vec3> m_positions;
    bool m_useWorldSpace = true;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::WHITE;
    Color m_endColor = Color::WHITE;
    mutable std::vector<Ribbon::Point> m_ribbon;  ///< Kept only for its memory.
};
