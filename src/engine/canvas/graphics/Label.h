#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/text/TextBlock.h"

/// Text in a rectangle of a canvas; see `TextBlock`. The pointer goes through it unless it is made a raycast target.
///
///     "Label": {"term": "GAME/BEST", "size": 40}
class Label : public Graphic, public TextBlock {
public:
    Label() : Graphic(false), TextBlock(36) {}
    void Describe(Fields& fields) override;

    float PreferredWidth() const { return PreferredSize().x; }
    /// At the width that it has now.
    float PreferredHeight() const;
    float PreferredAlong(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    /// The text as it is set in the rectangle now.
    const TextLayout& Layout() const;

protected:
    void BuildMesh(QuadMesh& mesh, const Rect& rect) const override { BuildTextMesh(mesh, rect, GetColor()); }
    bool IsMeshStale() const override { return IsTextMeshStale(); }
};
