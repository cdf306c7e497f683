#include "aquarium/AquariumBackground.h"

#include "aquarium/decorations/AquariumSkin.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsColor.h"

using ExtensionsColor::LerpTo;

REGISTER_TYPE(AquariumBackground);

void AquariumBackground::Describe(Fields& fields) {
    fields("m_bg1Meshes", m_bg1Meshes);
    fields("m_bg1MeshEdges", m_bg1MeshEdges);
    fields("m_bg2Meshes", m_bg2Meshes);
    fields("m_bgPadding", m_bgPadding);
}

void AquariumBackground::Show() {
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);
}

void AquariumBackground::Hide() {
    if (Owner()->ActiveSelf()) Owner()->SetActive(false);
}

void AquariumBackground::ShowBackgroundPadding(bool on) {
    for (const Ref<SceneObject>& padding : m_bgPadding) {
        if (padding) padding->SetActive(on);
    }
}

void AquariumBackground::SetSetPiece(Ref<SceneObject> setPieceTemplate) {
    if (m_setPiece) Destroy(m_setPiece);
    m_setPiece = nullptr;
    if (setPieceTemplate) m_setPiece = Instantiate(setPieceTemplate, Owner());
}

void AquariumBackground::SetSkin(const AquariumSkin* skin) {
    // PENDING: a skin's own background drawings; the ridges keep theirs and take the tints below.
    (void)skin;
}

void AquariumBackground::SetBackgroundColors(Color nearColour, Color farColour) {
    const Color grey{0.2f, 0.2f, 0.2f, 1};
    const Color mix = LerpTo(nearColour, farColour, 0.4f);
    const Color nearTint = LerpTo(mix, grey, 0.25f);
    for (const Ref<SpriteRenderer>& sprite : m_bg1Meshes) {
        if (sprite) sprite->SetColor(nearTint);
    }
    for (const Ref<SpriteRenderer>& edge : m_bg1MeshEdges) {
        if (edge) edge->SetColor(nearTint);
    }
    const Color farTint = LerpTo(LerpTo(farColour, grey, 0.3f), {0, 0, 0, 1}, 0.4f);
    for (const Ref<SpriteRenderer>& sprite : m_bg2Meshes) {
        if (sprite) sprite->SetColor(farTint);
    }
}
