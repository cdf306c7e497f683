#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Tinted.h"
#include "engine/text/QuadMesh.h"
#include "engine/text/TextBlock.h"

/// Text among the sprites of the world. Its "size" is the height of an em in world units. Without a "box" to wrap and
/// shrink in, it is aligned about its object: LEFT starts there, CENTER is centred on it.
class WorldLabel : public Renderer, public TextBlock, public Tinted {
public:
    WorldLabel() : TextBlock(0.5f) {}
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;
    Bounds WorldBounds() const override;
    /// What it wraps and shrinks in, in world units; zero along an axis that sets no limit.
    Vec2 Box() const { return m_box; }

    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override;

private:
    Color m_color = Color::WHITE;
    Vec2 m_box;
    QuadMesh m_mesh;
    bool m_recolored = false;
};
