#pragma once

#include <optional>

#include <vector>

#include "aquarium/decorations/IAquariumTappable.h"
#include "aquarium/sections/SpecialSectionType.h"
#include "engine/scene/Component.h"

class AquariumAsteroid;
class AquariumGreenery;
class AquariumPlacement;
class AquariumSkin;
class Material;
class Renderer;

/// A slice of sea floor, about four units wide, with its rocks, plants and decoration slots. The aquarium shows it from
/// its expansion level on, and a special section only while its feature is allowed. Its id is its object name.
class AquariumSection : public Component, public IAquariumTappable {
public:
    static constexpr float SUMMON_TIME = 3;
    static constexpr float SHIFT_TIME = 3;

    void Describe(Fields& fields) override;

    void Init();
    /// Adds its placements to the aquarium's list, and sets them up when it was off or `forceReinit`.
    void Enable(std::vector<Ref<AquariumPlacement>>& placements, const AquariumSkin* skin, bool forceReinit);
    /// Switches off, and destroys what stands on its placements.
    void Disable();
    bool ShouldBeEnabled(int level, const std::vector<SpecialSectionType>& allowed) const;

    void SetX(float x);
    /// Tweens along by `dx` and gives how long it takes.
    float Shift(float dx);
    void PrepareForSummon(float x);
    void SetOnScreen(bool on);
    void SetUpperVisible(bool visible);
    void SetAsteroidsEditMode(bool on);
    void SetSkin(const AquariumSkin* skin);
    /// Rises from below the floor into its place; its rocks pop in, and then its plants.
    Sequence Summon();
    Sequence ShowGreenery();
    void HideGreenery();

    /// Every placement below it, active or not, depth first.
    std::vector<Ref<AquariumPlacement>> Placements() const;

    const std::string& ItemId() const { return Name(); }
    float Width() const { return m_width; }
    float WidthHalf() const { return m_width * 0.5f; }
    int ExpansionLevel() const { return m_expansionLevel; }
    SpecialSectionType SpecialType() const { return m_specialSectionType; }
    bool IsStartingSection() const { return m_expansionLevel == 0; }
    bool IsEventSection() const { return m_specialSectionType == SpecialSectionType::EVENT; }
    bool IsLeagueSection() const { return m_specialSectionType == SpecialSectionType::LEAGUE; }
    bool IsMailboxSection() const { return m_specialSectionType == SpecialSectionType::MAILBOX; }
    bool OnScreen() const { return m_onScreen; }
    bool IsEnabled() const { return m_enabled; }
    float GetOffsetX() const { return Owner()->LocalPosition().x; }
    float GetLeftEdge() const { return Owner()->Position().x - WidthHalf(); }
    float GetRightEdge() const { return Owner()->Position().x + WidthHalf(); }
    /// The world height of the top of its rims' drawings, such as an end wall's; none without rims.
    std::optional<float> EdgeTop() const;
    /// The world x of the face where an end wall meets the water; none for a section of open floor.
    std::optional<float> WaterFace() const;
    /// In its place on the floor line: not rising into it from below.
    bool IsSettled() const;
    /// Shows the rounded ends of its floor on the sides where the floor breaks off, while the aquarium grows.
    void ShowEnds(bool left, bool right);

private:
    int m_expansionLevel = 0;
    SpecialSectionType m_specialSectionType = SpecialSectionType::NONE;
    /// The rock, the floating stones' and the rims' drawings, which take the skin's materials.
    std::vector<Ref<Renderer>> m_tileMeshes, m_asteroidMeshes, m_edgeMeshes;
    std::vector<Ref<SceneObject>> m_topPieces;
    std::vector<Ref<AquariumAsteroid>> m_floatingPieces;
    float m_width = 4;
    float m_summonHeight = 5;
    /// An end wall's: the local x of its face toward the water, at the height where the fish swim. The wall's drawing
    /// reaches out to the section's edge only at its foot.
    std::optional<float> m_waterFace;
    std::vector<Ref<AquariumGreenery>> m_greenery, m_details;
    /// Hidden but while the floor breaks off at that side; either may be missing, as on a wall's outer side.
    Ref<Renderer> m_endLeft, m_endRight;

    std::vector<Vec3> m_greeneryScales;
    bool m_enabled = false;
    bool m_onScreen = false;
};
