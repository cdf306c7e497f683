/*
 * Draws one quad with the chosen part of a texture; without a texture the quad is still added, in
 * the graphic's colour.
 */
#include "engine/canvas/graphics/RawImage.h"

#include "engine/render/Texture.h"

REGISTER_TYPE(RawImage);

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("m_texture", m_texture);
    fields("m_uvRect", m_uvRect);
}

void RawImage::SetTexture(Ref<::Texture> texture) {
    m_texture = texture;
    SetMeshDirty();
}

void RawImage::BuildMesh(QuadMesh& mesh, const Rect& rect) const { mesh.Add(rect, m_uvRect, GetColor(), m_texture); }
