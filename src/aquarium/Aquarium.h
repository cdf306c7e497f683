#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aquarium/AquariumSave.h"
#include "aquarium/sections/SpecialSectionType.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/OwnedItem.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "foundation/random/RandomState.h"

class AquariumClam;
class AquariumHermee;
class Volcano;
class AquariumDecorationBase;
class AquariumPlacement;
class AquariumSection;
class AquariumSkin;
class Sprite;
class SpriteRenderer;
template <class T>
class StateSaveContainer;
class Wormhole;
class CameraTarget;
class GameStateHome;
class FluidVelocityBrush;
class LeagueAquariumPiece;

/// The home aquarium: a row of sections around a centre one, the decorations on their placements, and the saved
/// layout under "AQUARIUM_LAYOUT". The home state makes it once from "aquarium", calls `Init`, and drives it every
/// frame. How many sections show is the player's expansion level, which the inventory decides; the live tank is the
/// truth between saves, and the record is rebuilt from it whenever the game saves.
class Aquarium : public Component {
public:
    static constexpr Vec2 SECTION_VISIBILITY_BUFFER{2, 0};
    static constexpr Vec3 DECO_SELECTOR_LARGE{0.5f, 0.5f, 1};
    static constexpr Vec3 DECO_SELECTOR_SMALL{0.3f, 0.3f, 1};
    static constexpr float AQUARIUM_Y_POS = -5;
    static constexpr float AQUARIUM_Y_POS_UPPER = -13;

    Aquarium();
    ~Aquarium() override;
    void Describe(Fields& fields) override;

    void Init();
    void OnEnter() { Owner()->SetActive(true); }
    void OnExit() { Owner()->SetActive(false); }
    void ReloadAquarium();
    void MergeStateFromCloud(AquariumSave record);
    void ApplyExpansion(int level, const std::vector<SpecialSectionType>& allowed, bool forceReinit);
    /// Dresses every section, placement and character in the skin, and recolours the pieces listed for it from the
    /// colours that the tank's template gives them: each piece's red picks its tint along the skin's gradient.
    void SetSkin(const AquariumSkin* skin, const std::vector<Ref<SpriteRenderer>>& templateMeshes,
                 const std::vector<Ref<SpriteRenderer>>& templateEdges);

    void OnGameSaved();
    void Save();
    AquariumSave GetAquariumState() const;

    int GetExpansionLevel() const { return m_currentExpansionLevel; }
    /// The highest level at which a section joins the tank.
    int GetFinalExpansionLevel() const;
    const Rect& GetBounds() const { return m_bounds; }
    float GroundLevel() const;
    /// The world height of the top of the tank's end walls, the lower of the two; the tank's top without walls.
    float WallTop() const;
    /// Where the tank's fish swim: its bounds between the end walls' faces and above the floor's ground level, up to no
    /// higher than the top of the home's view from its usual height, where the top bar stands, and in a view that holds
    /// the whole tank, up to its walls' top.
    Rect FishBounds() const;
    int GetNumDecosPlaced() const { return static_cast<int>(m_decorations.size()); }
    int GetNumPlaced(const std::string& itemId) const;
    /// Whether a copy of a decoration that the player owns, and has not placed, still has a free placement of its size
    /// in the open sections, within the home's view.
    bool HasRoomForOwnedDeco() const;
    /// The same, for these owned decorations only (the ones a page of the strip shows, say).
    bool HasRoomForAnyOf(const std::vector<OwnedItemPtr>& items) const;
    const std::vector<Ref<AquariumSection>>& Sections() const { return m_sections; }
    const std::vector<Ref<AquariumPlacement>>& Placements() const { return m_placements; }
    const std::vector<Ref<AquariumDecorationBase>>& Decorations() const { return m_decorations; }
    Ref<AquariumSection> CenterSection() const;
    Ref<AquariumPlacement> FindPlacement(const std::string& id) const;

    Ref<AquariumDecorationBase> AddDecoration(OwnedItemPtr item);
    void RemoveDeco(Ref<AquariumDecorationBase> deco);
    std::vector<Ref<AquariumDecorationBase>> GrabDecosForEvolve(const std::string& itemId, int count);
    std::vector<Ref<AquariumDecorationBase>> GrabMinigameDecos() const;
    Ref<AquariumPlacement> GetNearestPlacement(Vec2 dragPos, Ref<AquariumDecorationBase> deco, float minDist,
                                               bool allowNonVacant) const;
    Ref<AquariumPlacement> UnblockPlacement(const std::string& placementId);

    /// The grid fades in or out over half a second, and the floating rocks settle or drift again.
    void SetEditMode(bool on);
    /// How far the edit grid has faded in: 0 hidden, 1 shown.
    float EditGridPower() const;
    void UpdatePlacementVisuals(bool visible, Ref<AquariumPlacement> selected);
    void ShowDecoSelector(AquariumPlacementType type, float scaleUpTime);
    void MoveDecoSelector(Ref<SceneObject> decoTransform);
    void HideDecoSelector(bool animate);

    void UpdateAquarium();
    void OnSecondUpdate();
    void SetUpperVisible(bool visible, bool moveCamera);
    /// Raises, one after another, every section that the expansion item's count and the allowed special sections call
    /// for: the tank opens at a seam, the sections beyond slide out, and the new one rises from below the floor. The
    /// camera target follows the seam, never with the clam cut by the window's edge.
    Sequence SequenceExpandAquarium(OwnedItemPtr expandItem, Ref<CameraTarget> cameraTarget,
                                    std::vector<SpecialSectionType> allowed);
    /// Where the camera may look, at that x, while the tank grows: a view that would cut the clam at its edge shows it
    /// whole, or, where it looks away from the clam, not at all.
    float ViewKeepingTheClamWhole(float x) const;
    /// The first section of the list that is off but should show at that level; null when none.
    Ref<AquariumSection> GetNextIncomingSection(int level, const std::vector<SpecialSectionType>& allowed) const;
    /// Hangs a transform on the section under it; nothing changes when none is.
    void ParentToLevelSection(Ref<SceneObject> transform);

    Ref<Sprite> SpritePlacement() const { return m_spritePlacement; }
    Ref<Sprite> SpritePlacementRare() const { return m_spritePlacementRare; }
    Ref<Sprite> SpriteBlockerIcon() const { return m_spriteBlockerIcon; }
    /// The ink the home fish leave in the water.
    const Gradient& FishInk() const { return m_fishInk; }
    const AquariumSkin* CurrentSkin() const { return m_currentSkin; }
    const std::vector<Ref<SpriteRenderer>>& MeshesToRecolor() const { return m_meshesToRecolor; }
    const std::vector<Ref<SpriteRenderer>>& EdgesToRecolor() const { return m_edgesToRecolor; }
    Ref<AquariumSkin> DefaultSkin() const { return m_defaultSkin; }
    Ref<SceneObject> ClamTransform() const { return m_clamTransform; }
    Ref<AquariumClam> Clam() const { return m_clam; }
    Ref<AquariumHermee> Hermee() const { return m_hermee; }
    Ref<::Volcano> NormalVolcano() const { return m_volcano; }
    Ref<::Volcano> EventVolcano() const { return m_eventVolcano; }
    Ref<SceneObject> HermeeTransform() const { return m_hermeeTransform; }
    Ref<::Wormhole> Wormhole() const { return m_wormhole; }
    Ref<LeagueAquariumPiece> LeaguePiece() const { return m_leagueAquariumPiece; }
    /// Opens the wormhole at a world x, in its present style.
    void ShowAquariumWormhole(float x);
    void HideWormhole(bool fast = false);
    void PopFromWormhole();
    Vec2 GetWormholePos() const;
    /// Open, or closing: the portal is in the aquarium.
    bool IsWormholeOpen() const;
    /// The clam's plants, in the centre section: grown back one after another, or gone at once.
    Sequence ShowClamGreenery();
    void HideClamGreenery();

    /// The special sections that may show now: the event's while a live event runs, the league's and the mailbox's once
    /// their introductions have played.
    static std::vector<SpecialSectionType> AllowedSpecialSections();

protected:
    void OnDestroyed() override;

private:
    static Ref<GameStateHome> Home();
    void InitSections();
    void InitStateFromSave(const AquariumSave& record);
    void ClearDecorations();
    void PlaceSavedDecos(const AquariumSave& record);
    void UpdateBounds();
    void FitTheFloorToTheTank();
    void UpdateSectionVisibility();
    void ShowFloorEnds();
    /// Under the anchor's parent, where the anchor is.
    Ref<SceneObject> InstantiateAtAnchor(const Ref<SceneObject>& characterTemplate, const Ref<SceneObject>& anchor);
    /// Drops the decorations that are gone, as when a section was switched off under them.
    void ForgetDestroyedDecorations();
    static int InventoryExpansionLevel();

    Ref<SceneObject> m_clamTemplate, m_hermeeTemplate;
    std::vector<Ref<SpriteRenderer>> m_meshesToRecolor, m_edgesToRecolor;
    Ref<AquariumClam> m_clam;
    Ref<AquariumHermee> m_hermee;
    Ref<SceneObject> m_clamTransform, m_hermeeTransform;
    Ref<::Volcano> m_volcano, m_eventVolcano;
    Ref<LeagueAquariumPiece> m_leagueAquariumPiece;
    Ref<::Wormhole> m_wormhole;
    Ref<SpriteRenderer> m_editGrid;  ///< Its material's _Power fades it.
    Ref<SceneObject> m_decoSelector;
    Ref<SpriteRenderer> m_decoSelectorSprite;
    Ref<Sprite> m_smallDecoSprite, m_largeDecoSprite;
    Ref<SpriteRenderer> m_bottomInk;
    Ref<FluidVelocityBrush> m_bottomVelocity;
    RandomState m_floorRandom{1};
    Ref<Sprite> m_spritePlacement, m_spritePlacementRare, m_spriteBlockerIcon;
    Ref<AquariumSkin> m_defaultSkin;
    Gradient m_fishInk;
    std::string m_particleExpandEdge = "decoPlaceLarge", m_particleExpandGap = "aquariumUnblock";

    std::unique_ptr<StateSaveContainer<AquariumSave>> m_stateSaveContainer;
    std::vector<Ref<AquariumDecorationBase>> m_decorations;
    std::vector<Ref<AquariumPlacement>> m_placements;
    std::vector<Ref<AquariumSection>> m_sections;
    int m_centerSectionIndex = -1;
    Rect m_bounds{0, -3, 0, 13};
    const AquariumSkin* m_currentSkin = nullptr;
    int m_currentExpansionLevel = 0;
};
