/*
 * Tints a mesh's corners by height, in two passes: the first finds the vertical extent of all
 * quads, the second blends between the two colours.
 */
#include "ui/text/TextGradient.h"

#include "engine/text/QuadMesh.h"

REGISTER_TYPE(TextGradient);

void TextGradient::Describe(Fields& fields) {
    MeshEffect::Describe(fields);
    fields("topColor", topColor);
    fields("bottomColor", bottomColor);
}

void TextGradient::SetColors(Color top, Color bottom) {
    topColor = top;
    bottomColor = bottom;
    // Without this, new colours would not reach a mesh that is already built.
    SetMeshDirty();
}

void TextGradient::ModifyMesh(QuadMesh& mesh) {
    float lowest = Math::INF;
    float highest = -Math::INF;
    for (const QuadMesh::Quad& quad : mesh.quads) {
        for (const QuadMesh::Corner& corner : quad.corners) {
            lowest = std::min(lowest, corner.position.y);
            highest = std::max(highest, corner.position.y);
        }
    }
    for (QuadMesh::Quad& quad : mesh.quads) {
        // Outline quads keep their colour, though they did count towards the extent.
        if (quad.role == QuadMesh::Role::GLYPH_OUTLINE) continue;
        for (QuadMesh::Corner& corner : quad.corners) {
            // With corners from 0 to 40, one at height 10 is a quarter of the way from bottom to
            // top colour.
            corner.color = Math::Lerp(bottomColor, topColor, Math::InverseLerp(lowest, highest, corner.position.y));
        }
    }
}
