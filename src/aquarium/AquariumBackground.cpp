/*
 * Shows, hides and dresses the scenery behind the tank. SetSkin comes first: it gives each of the
 * three sprite layers a private copy of the skin's material, which this component owns and the
 * layer's renderers share. SetBackgroundColors then writes into those copies, so it does nothing
 * before a skin is set and has to be called again after each new one.
 */
#include "aquarium/AquariumBackground.h"

#include "aquarium/decorations/AquariumSkin.h"
#include "engine/render/Material.h"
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
    // Cleared before the template is tested, so a null template leaves no reference to the
    // destroyed piece.
    m_setPiece = nullptr;
    if (setPieceTemplate) m_setPiece = Instantiate(setPieceTemplate, Owner());
}

namespace {

/// A layer's own copy of the skin's material; none when the skin leaves the layer as drawn.
std::unique_ptr<Material> LayerMaterial(const Ref<Material>& skinMaterial,
                                        const std::vector<Ref<SpriteRenderer>>& layer) {
    std::unique_ptr<Material> copy = skinMaterial ? skinMaterial->Copy() : nullptr;
    // The loop runs without a copy too: null then replaces the former skin's material, which
    // SetSkin is about to free.
    for (const Ref<SpriteRenderer>& sprite : layer) {
        if (sprite) sprite->SetSharedMaterial(copy.get());
    }
    return copy;
}

void SetRamp(Material* material, Color highlight, Color middle, Color shadow) {
    if (!material) return;
    material->SetColor("_Color", highlight);
    material->SetColor("_Color2", middle);
    material->SetColor("_Color3", shadow);
}

}  // namespace

void AquariumBackground::SetSkin(const AquariumSkin* skin) {
    if (!skin) return;
    // The renderers take the new copies before the old ones go.
    std::unique_ptr<Material> nearMaterial = LayerMaterial(skin->Bg1(), m_bg1Meshes);
    std::unique_ptr<Material> edgeMaterial = LayerMaterial(skin->BgEdge(), m_bg1MeshEdges);
    std::unique_ptr<Material> farMaterial = LayerMaterial(skin->Bg2(), m_bg2Meshes);
    // Each assignment frees the former copy, which no renderer of the layer points to by now.
    m_bg1Material = std::move(nearMaterial);
    m_bgEdgeMaterial = std::move(edgeMaterial);
    m_bg2Material = std::move(farMaterial);
}

void AquariumBackground::SetBackgroundColors(Color nearColour, Color farColour) {
    const Color grey{0.2f, 0.2f, 0.2f, 1};
    const Color black{0, 0, 0, 1};
    // With a near red of 1 and a far red of 0.5, the mix is 0.8, the tint 0.65, and the ramp runs
    // 0.65, 0.455, 0.195.
    const Color mix = LerpTo(nearColour, farColour, 0.4f);
    const Color nearTint = LerpTo(mix, grey, 0.25f);
    SetRamp(m_bg1Material.get(), nearTint, LerpTo(nearTint, black, 0.3f), LerpTo(nearTint, black, 0.7f));
    if (m_bgEdgeMaterial) m_bgEdgeMaterial->SetColor("_Color", nearTint);
    // The far ridges sink deeper into the dark, fading from their tint towards the ground.
    const Color far = LerpTo(farColour, grey, 0.3f);
    SetRamp(m_bg2Material.get(), LerpTo(far, black, 0.4f), LerpTo(far, black, 0.7f), LerpTo(far, black, 0.9f));
}

// Null until a skin brings a material; ask again after SetSkin, which replaces the copy.
Ref<Material> AquariumBackground::NearMaterial() const { return m_bg1Material.get(); }

Ref<Material> AquariumBackground::FarMaterial() const { return m_bg2Material.get(); }
