#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aquarium/AquariumSave.h"
#include "aquarium/decorations/DecoFluidSway.h"
#include "aquarium/decorations/IAquariumTappable.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/OwnedItem.h"
#include "engine/scene/Component.h"

class AquariumPlacement;
class DecoInteractionBase;
class Minigame;
class SpriteRenderer;

/// One decoration of the aquarium, placed on a slot or held in the player's hand; also the preview on cards. It
/// belongs to an owned item (its tier included), except for league trophies and rocks. It breathes a little while it
/// stands, and wobbles when tapped.
class AquariumDecorationBase : public Component, public IAquariumTappable {
public:
    void Describe(Fields& fields) override;

    /// Binds the decoration to its item. Out of the aquarium (a card, a panel) it keeps still.
    void Init(OwnedItemPtr item, bool inAquarium, bool forceSway);
    virtual bool IsBlocker() const { return false; }

    /// The item id of the template it was made from: the object's name.
    const std::string& Id() const { return Name(); }
    const OwnedItemPtr& Item() const { return m_item; }
    AquariumPlacementType PlacementType() const;
    bool IsLeaguePiece() const { return m_isLeaguePiece; }

    Ref<AquariumPlacement> CurrentPlacement() const { return m_currentPlacement; }
    /// Null takes it off its slot. With `alsoPosition` it moves onto the slot, as `PositionDeco` does.
    void SetCurrentPlacement(Ref<AquariumPlacement> placement, bool alsoPosition);
    /// Hangs it on the slot, upright and at rest; `holding` keeps it still there, as the evolve sequence wants.
    void PositionDeco(Ref<AquariumPlacement> placement, bool holding);
    /// In hand: off its slot, still swaying with the water as the finger pulls it along.
    void GrabDeco();
    /// It leaves its slot for the finger: drawn over everything, it wobbles and swings upright.
    void PulledOffPlacement();
    /// Its tilt unwinds to none with a spring.
    void GoUpright();
    /// Taken for the evolve sequence: held, and not given back to the aquarium.
    void GrabDecoForEvolve();
    bool IsHeld() const { return m_holdingDeco; }

    /// Every renderer of the decoration, inactive ones too, draws on that sorting layer; an unknown name changes
    /// nothing.
    void MoveToLayer(const std::string& sortingLayer);
    /// Growing plants make their box taller as they grow, and never shorter while they stay on their slot.
    void SetCollisionSize(float height);
    void ResetCollisionSize();
    bool IsLarge() const { return m_item && PlacementType() == AquariumPlacementType::LARGE; }

    /// A springy squash that dies away over `m_squashTime`. It shows through the idle breathing, so a decoration that
    /// does not breathe never wobbles.
    void DoWobble();
    Vec3 WobbleScale() const { return m_wobble; }
    /// A tap in the tank: its interactions answer in turn, and when none reacts the decoration wobbles (and starts its
    /// minigame). Whether an interaction used the tap up.
    bool TapDeco(Vec2 worldPos);
    const std::vector<Ref<DecoInteractionBase>>& Interactions() const { return m_interactions; }

    /// A decoration that carries a minigame starts it when a tap finds nothing else to do.
    bool IsMinigame() const { return m_isMinigameDeco; }
    const std::string& MinigameID() const { return m_minigameID; }
    Ref<::Minigame> Minigame() const { return m_minigame; }
    /// Holds still at its rest size while its game plays; in landscape it asks for the device to be turned instead.
    void ActivateMinigame();
    /// The game is over: the idle breathing comes back, without a wobble left over.
    void ResumeBobbing();
    void ShowRotateDevicePrompt();
    /// Whether it leans with the water: placed in the tank with sway enabled, or forced to on a card.
    bool IsSwaying() const { return m_sway.has_value(); }
    const DecoFluidSway* Sway() const { return m_sway ? &*m_sway : nullptr; }

    /// The states of its interactions that are worth keeping.
    std::vector<AquariumInterationState> GetInteractionStates() const;
    void LoadState(const std::vector<AquariumInterationState>& states);

    /// The turn-the-device prompt while it shows; null otherwise.
    Ref<SceneObject> RotatePrompt() const { return m_rotateIcon; }

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    /// The sway's tip starts again where the decoration points now.
    void StartSway();
    Sequence CoRotateDevicePrompt(Ref<SceneObject> icon);

    bool m_enableFluidSway = false;
    std::string m_soundTap = "decoTapDefault";
    bool m_isLeaguePiece = false;
    float m_squashScale = 0.2f;
    float m_squashTime = 1;
    float m_idleBobAmount = 0.02f;
    float m_idleBobSpeed = 1;

    std::vector<Ref<DecoInteractionBase>> m_interactions;
    OwnedItemPtr m_item;
    Ref<AquariumPlacement> m_currentPlacement, m_lastPlacement;
    bool m_inAquarium = false, m_forcedSway = false, m_holdingDeco = false;
    std::optional<DecoFluidSway> m_sway;
    Ref<SceneObject> m_rotateIcon;
    float m_randomBobSpeed = 1;
    Vec3 m_wobble{1};
    Ref<::Minigame> m_minigame;
    bool m_isMinigameDeco = false;
    std::string m_minigameID;
    /// While its game plays the game owns the decoration's scale.
    bool m_minigamePlaying = false;
    float m_originalIdleBobAmount = 0;
};

/// The rock that locks a LARGE slot until its deco slot item is bought. Its base takes the skin's drawing.
class AquariumBlocker : public AquariumDecorationBase {
public:
    void Describe(Fields& fields) override;
    bool IsBlocker() const override { return true; }
    Ref<SpriteRenderer> BaseSprite() const { return m_baseSprite; }

private:
    Ref<SpriteRenderer> m_baseSprite;
};
