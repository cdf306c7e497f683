#pragma once

#include "engine/canvas/graphics/MeshEffect.h"

/// Colours the whole graphic on its object from top to bottom, rather than each letter by itself.
class TextGradient : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void ModifyMesh(QuadMesh& mesh) override;
    Color TopColor() const { return topColor; }
    Color BottomColor() const { return bottomColor; }
    void SetColors(Color top, Color bottom);

private:
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    Color topColor = Color::WHITE;
    Color bottomColor = Color::BLACK;
    // NOLINTEND(readability-identifier-naming)
};
