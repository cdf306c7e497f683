#pragma once

#include <string>
#include <vector>

#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/OwnedItem.h"
#include "engine/scene/Component.h"

class AquariumDecorationBase;
class AquariumGreenery;
class AquariumSkin;
class SpriteRenderer;

/// Which rock stands on a locked slot; its template is "Decorations/" + the name.
// NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
enum class BlockerVariation { blocker1, blocker2, blocker3, blockerTendril, blockerSomethingEles };

/// A slot of a section that holds at most one decoration. A LARGE slot whose id names a deco slot item stays locked
/// behind a rock until the player owns that item; a LEAGUE slot holds only league trophies and never shows a marker.
/// The id is the object's name.
class AquariumPlacement : public Component {
public:
    static constexpr const char* RESOURCE_PREFIX = "Decorations/";

    void Describe(Fields& fields) override;

    /// Clears the slot, puts a rock on it when it needs one, and takes the skin (which may be null).
    void Init(const AquariumSkin* skin);
    /// Null for a null template. The decoration is made beside the placement, under its section.
    Ref<AquariumDecorationBase> InstantiateDeco(Ref<SceneObject> decoTemplate, OwnedItemPtr item);
    /// Null when there is no template "Decorations/" + the item id.
    Ref<AquariumDecorationBase> InstantiateDeco(OwnedItemPtr item);
    /// A league trophy, which belongs to no owned item.
    Ref<AquariumDecorationBase> InstantiateDecoNoItem(const std::string& decoId);
    void PlaceDeco(Ref<AquariumDecorationBase> deco, bool alsoPosition);
    /// Takes the decoration off the slot and into the player's hand.
    Ref<AquariumDecorationBase> GrabDeco();
    void ClearDecos();
    /// The owned item id of what stands here; empty for a rock, a trophy or nothing.
    std::string GetCurrentDecoId() const;

    const std::string& Id() const;
    /// No decoration, or one that is being moved elsewhere.
    bool IsVacant() const;
    bool IsBlocked() const;
    bool NeedsBlocker() const;
    bool IsLeaguePlacement() const { return m_type == AquariumPlacementType::LEAGUE; }
    Ref<AquariumDecorationBase> GetDeco() const { return m_currentDeco; }
    AquariumPlacementType GetPlacementType() const { return m_type; }
    Vec2 Position() const { return Owner()->Position2D(); }
    const std::string& SortingGroupLayer() const { return m_sorting; }
    float MaxGrowHeight() const { return m_maxGrowHeight; }
    bool IsUnblockingInProgress() const { return m_isUnblockingInProgress; }

    void SetMarkerVisible(bool visible);
    void UpdateMarker(Ref<AquariumDecorationBase> deco);
    void SetSortingLayer(bool isBlocker);
    void SetSkin(const AquariumSkin* skin);
    void ShowGreenery(bool show);
    void OnTapDown();
    void OnTapUp();
    /// After the player has bought the slot: the rock shakes, breaks and the plants grow back.
    void Unblock();

private:
    Sequence SequenceUnblock();
    /// Where the home camera looks to show a slot, kept inside the tank.
    static Vec2 CameraPositionOnto(Vec2 slot);

    Ref<SpriteRenderer> m_marker;
    AquariumPlacementType m_type = AquariumPlacementType::SMALL;
    BlockerVariation m_blockerVariation = BlockerVariation::blockerTendril;
    std::string m_sorting = "AquariumFront1";
    float m_maxGrowHeight = 10;
    std::vector<Ref<AquariumGreenery>> m_greenery;

    Vec3 m_currentSize{1};
    mutable std::string m_itemId;
    Ref<AquariumDecorationBase> m_currentDeco;
    bool m_isUnblockingInProgress = false;
};
