#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class AquariumSkin;
class Material;
class SpriteRenderer;

/// The scenery behind the aquarium: near ridges and far ones, set deeper in the water so that they slide past more
/// slowly than the tank as the camera scrolls, and padding shown while the tank is lowered. A live event may hang a
/// set piece of its own in it. The home state makes it once from "aquariumBackground".
class AquariumBackground : public Component {
public:
    void Describe(Fields& fields) override;

    void Show();
    void Hide();
    void ShowBackgroundPadding(bool on);
    /// Replaces the event's set piece; null takes it away.
    void SetSetPiece(Ref<SceneObject> setPieceTemplate);
    /// The near ridges, their spires and the far ridges take the skin's materials. The background keeps a copy of
    /// each, shared by its layer, so that the water's colours can tint them without touching the skin.
    void SetSkin(const AquariumSkin* skin);
    /// Tints the near and far layers after the water's colours, for skins whose water changes with the clock.
    void SetBackgroundColors(Color nearColour, Color farColour);
    Ref<Material> NearMaterial() const;
    Ref<Material> FarMaterial() const;

private:
    std::unique_ptr<Material> m_bg1Material, m_bgEdgeMaterial, m_bg2Material;
    std::vector<Ref<SpriteRenderer>> m_bg1Meshes, m_bg1MeshEdges, m_bg2Meshes;
    std::vector<Ref<SceneObject>> m_bgPadding;
    Ref<SceneObject> m_setPiece;
};
