/*
 * Keeps the text's mesh between draws and rebuilds it when SetColor has changed the colour or the
 * text is stale.
 */
#include "engine/text/WorldLabel.h"

REGISTER_TYPE(WorldLabel);

void WorldLabel::Describe(Fields& fields) {
    Renderer::Describe(fields);
    DescribeText(fields);
    fields("m_color", m_color);
    fields("m_box", m_box);
}

void WorldLabel::SetColor(Color color) {
    m_recolored |= color != m_color;
    m_color = color;
}

void WorldLabel::Draw(Batcher& batcher) {
    if (m_recolored || IsTextMeshStale()) {
        m_recolored = false;
        m_mesh.quads.clear();
        BuildTextMesh(m_mesh, Rect::FromMinMax(-m_box / 2.0f, m_box / 2.0f), m_color);
    }
    m_mesh.Draw(batcher, Owner()->LocalToWorld(), &ActiveMaterial(), 1);
}

Bounds WorldLabel::WorldBounds() const {
    const TextLayout& layout = LayOut(m_box);
    // Layout positions start at the box's bottom-left corner, but the box is centred on the
    // object: in a 4 by 2 box, (0, 0) moves to (-2, -1).
    const Bounds local = Bounds::FromMinMax({layout.Min() - m_box / 2.0f, 0}, {layout.Max() - m_box / 2.0f, 0});
    return TransformBounds(Owner()->LocalToWorld(), local);
}
