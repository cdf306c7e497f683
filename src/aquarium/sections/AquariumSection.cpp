/*
 * Runs one stretch of the aquarium floor: whether it is enabled, where it sits, how it is skinned
 * and how it arrives. Init must run first, since it records the plant sizes that the arrival
 * restores. For an arrival, PrepareForSummon sinks the section below its resting height and Summon
 * raises it, then brings in the floating rocks and the plants in turn. Being enabled and being on
 * screen are separate: SetOnScreen switches the object without touching m_enabled or the
 * decorations, while Disable clears the slots too.
 */
#include "aquarium/sections/AquariumSection.h"

#include <algorithm>
#include <cmath>

#include "aquarium/decorations/AquariumAsteroid.h"
#include "aquarium/decorations/AquariumGreenery.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(AquariumSection);

void AquariumSection::Describe(Fields& fields) {
    fields("m_expansionLevel", m_expansionLevel);
    fields("m_specialSectionType", m_specialSectionType);
    fields("m_tileMeshes", m_tileMeshes);
    fields("m_asteroidMeshes", m_asteroidMeshes);
    fields("m_edgeMeshes", m_edgeMeshes);
    fields("m_topPieces", m_topPieces);
    fields("m_floatingPieces", m_floatingPieces);
    fields("m_width", m_width);
    fields("m_summonHeight", m_summonHeight);
    fields("m_waterFace", m_waterFace);
    fields("m_greenery", m_greenery);
    fields("m_details", m_details);
    fields("m_endLeft", m_endLeft);
    fields("m_endRight", m_endRight);
}

void AquariumSection::Init() {
    for (const Ref<AquariumAsteroid>& rock : m_floatingPieces) {
        if (rock) {
            rock->Init();
        } else {
            Log::Error("Null floatingPieces in AquariumSection {}", Name());
        }
    }
    // One entry per plant in the order of m_greenery, with 1 standing in for a null plant so that
    // later indices still match. Must be filled before Summon sets the plants' scale to zero, or
    // their real sizes would be lost.
    m_greeneryScales.clear();
    for (const Ref<AquariumGreenery>& plant : m_greenery)
        m_greeneryScales.push_back(plant ? plant->Owner()->LocalScale() : Vec3(1));
}

std::vector<Ref<AquariumPlacement>> AquariumSection::Placements() const {
    return GetComponentsInChildren<AquariumPlacement>(true);
}

void AquariumSection::Enable(std::vector<Ref<AquariumPlacement>>& placements, const AquariumSkin* skin,
                             bool forceReinit) {
    // Kept from before the flag changes, because the loop has to know whether the section has just
    // come on.
    const bool wasEnabled = m_enabled;
    m_enabled = true;
    Owner()->SetActive(true);
    for (const Ref<AquariumPlacement>& placement : Placements()) {
        // Slots are added to the caller's list without clearing it, so one list can gather the
        // slots of several sections.
        placements.push_back(placement);
        // Init on a placement clears its decoration, so a section that was already on keeps its
        // slots as they are unless the caller forces a rebuild.
        if (!wasEnabled || forceReinit) placement->Init(skin);
    }
}

void AquariumSection::Disable() {
    m_enabled = false;
    Owner()->SetActive(false);
    // The slots are left empty, and since m_enabled is now false the next Enable runs Init on them
    // again.
    for (const Ref<AquariumPlacement>& placement : Placements()) placement->ClearDecos();
}

bool AquariumSection::ShouldBeEnabled(int level, const std::vector<SpecialSectionType>& allowed) const {
    // The level applies to special sections as well: one with expansion level 3 stays off at level
    // 2 even if its type is allowed.
    if (level < m_expansionLevel) return false;
    if (m_specialSectionType == SpecialSectionType::NONE) return true;
    return std::find(allowed.begin(), allowed.end(), m_specialSectionType) != allowed.end();
}

void AquariumSection::SetX(float x) {
    Vec3 pos = Owner()->LocalPosition();
    pos.x = x;
    Owner()->SetLocalPosition(pos);
}

// Zero is the height at which Summon ends; the small margin accepts a position that is not exactly
// zero.
bool AquariumSection::IsSettled() const { return std::abs(Owner()->LocalPosition().y) < 0.05f; }

void AquariumSection::ShowEnds(bool left, bool right) {
    if (m_endLeft && m_endLeft->Owner()->ActiveSelf() != left) m_endLeft->Owner()->SetActive(left);
    if (m_endRight && m_endRight->Owner()->ActiveSelf() != right) m_endRight->Owner()->SetActive(right);
}

std::optional<float> AquariumSection::EdgeTop() const {
    std::optional<float> top;
    // Starting from minus infinity lets the first rim set the value even when its top is below
    // zero. With no rims the result stays empty instead of becoming a false height.
    for (const Ref<Renderer>& rim : m_edgeMeshes)
        if (rim) top = std::max(top.value_or(-Math::INF), rim->WorldBounds().Max().y);
    return top;
}

std::optional<float> AquariumSection::WaterFace() const {
    if (!m_waterFace) return std::nullopt;
    // The stored value is an offset from the section's origin, so the result moves along with the
    // section.
    return Owner()->Position().x + *m_waterFace;
}

float AquariumSection::Shift(float dx) {
    Tween::MoveLocalX(Owner(), GetOffsetX() + dx, SHIFT_TIME).Ease(EaseType::IN_OUT_SINE);
    // Returns the length of the slide so the caller can wait for it.
    return SHIFT_TIME;
}

void AquariumSection::PrepareForSummon(float x) {
    Vec3 pos = Owner()->LocalPosition();
    // League sections start a fixed 10 units down, the others at their own m_summonHeight. Depth
    // is kept as it was.
    Owner()->SetLocalPosition({x, IsLeagueSection() ? -10.0f : -m_summonHeight, pos.z});
}

void AquariumSection::SetOnScreen(bool on) {
    if (on != Owner()->ActiveSelf()) Owner()->SetActive(on);
    m_onScreen = on;
}

void AquariumSection::SetUpperVisible(bool visible) {
    for (const Ref<SceneObject>& piece : m_topPieces) {
        if (!piece) {
            Log::Error("Null m_topPieces in AquariumSection {}", Name());
            continue;
        }
        // Stops a scale still running from an earlier call, so showing and hiding in quick
        // succession does not leave two tweens pulling the piece in opposite directions.
        Tween::CancelAll(piece);
        Tween::Scale(piece, Vec3(visible ? 1.0f : 0.0f), 0.5f).Ease(EaseType::IN_OUT_CUBIC);
    }
    for (const Ref<AquariumAsteroid>& rock : m_floatingPieces) {
        if (rock) {
            rock->SetVisible(visible);
        } else {
            Log::Error("Null floatingPieces in AquariumSection {}", Name());
        }
    }
}

void AquariumSection::SetAsteroidsEditMode(bool on) {
    for (const Ref<AquariumAsteroid>& rock : m_floatingPieces) {
        if (rock) {
            rock->SetEditMode(on);
        } else {
            Log::Error("Floating piece missing on section: {}.", Name());
        }
    }
}

namespace {

/// A skin without a material for them leaves the pieces as they were drawn.
void TakeMaterial(const std::vector<Ref<Renderer>>& pieces, const Ref<Material>& material, const char* missing,
                  const std::string& section) {
    for (const Ref<Renderer>& piece : pieces) {
        if (piece) {
            piece->SetSharedMaterial(material);
        } else {
            Log::Error("{}{}.", missing, section);
        }
    }
}

}  // namespace

void AquariumSection::SetSkin(const AquariumSkin* skin) {
    if (!skin) return;
    TakeMaterial(m_tileMeshes, skin->Fill(), "Tile mesh missing on section: ", Name());
    TakeMaterial(m_asteroidMeshes, skin->Asteroid(), "Asteroid mesh missing on section: ", Name());
    TakeMaterial(m_edgeMeshes, skin->Edge(), "Edge mesh missing on section: ", Name());
    for (const Ref<AquariumGreenery>& plant : m_greenery) {
        if (plant) {
            plant->SetSkin(*skin, false);
        } else {
            Log::Error("Greenery missing on section: {}.", Name());
        }
    }
    for (const Ref<AquariumGreenery>& detail : m_details) {
        if (detail) {
            detail->SetSkin(*skin, true);
        } else {
            Log::Error("Details missing on section: {}.", Name());
        }
    }
}

Sequence AquariumSection::Summon() {
    // Event sections leave their plants alone here and also skip ShowGreenery at the end. The two
    // checks must agree, or plants hidden here would never come back.
    if (!IsEventSection()) {
        for (const Ref<AquariumGreenery>& plant : m_greenery) {
            if (!plant) {
                Log::Error("Greenery missing on section: {}.", Name());
                continue;
            }
            plant->Owner()->SetActive(false);
            plant->Owner()->SetLocalScale(0);
        }
    }
    for (const Ref<SceneObject>& piece : m_topPieces) {
        if (!piece) continue;
        // The height to land on is read before the piece is lifted. A piece at 3 jumps to 23 and
        // comes back down to 3 while the section itself rises from below.
        const float y = piece->LocalPosition().y;
        piece->SetLocalPosition(piece->LocalPosition() + Vec3(0, 20, 0));
        Tween::MoveLocalY(piece, y, SUMMON_TIME).Ease(EaseType::OUT_SINE);
    }
    Tween::MoveLocalY(Owner(), 0, SUMMON_TIME).Ease(EaseType::OUT_SINE);
    for (const Ref<AquariumAsteroid>& rock : m_floatingPieces) {
        // The rocks stay at zero size during the rise, until Appear brings each one in.
        if (rock) rock->Owner()->SetLocalScale(0);
    }
    // Covers both the rise and the falling top pieces, which share this duration.
    co_await Seconds(SUMMON_TIME);
    for (const Ref<AquariumAsteroid>& rock : m_floatingPieces) {
        if (!rock) continue;
        rock->Appear(1);
        Sound::Play("aquariumRockPopIn");
        // Spaces the rocks out, so three of them hold back the plants by 1.5 seconds.
        co_await Seconds(0.5f);
    }
    if (!IsEventSection()) co_await ShowGreenery();
}

Sequence AquariumSection::ShowGreenery() {
    for (size_t i = 0; i < m_greenery.size(); ++i) {
        const Ref<AquariumGreenery> plant = m_greenery[i];
        if (!plant) continue;
        // Falls back to full size when there is no recorded scale for this index.
        const Vec3 scale = i < m_greeneryScales.size() ? m_greeneryScales[i] : Vec3(1);
        // HideGreenery leaves a plant at its full size, so the scale is zeroed before the plant is
        // switched on; otherwise it would show at full size before growing.
        plant->Owner()->SetLocalScale(0);
        plant->Owner()->SetActive(true);
        Tween::Scale(plant->Owner(), scale, 0.4f).Ease(EaseType::OUT_BOUNCE);
        Sound::Play("decoLargeRemove", 0.6f);
        if (Game::Instance() && Game::Particles())
            Game::Particles()->Spawn("decoPlaceLarge", plant->Owner()->Position());
        co_await Seconds(0.1f);
    }
}

void AquariumSection::HideGreenery() {
    for (const Ref<AquariumGreenery>& plant : m_greenery) {
        // Only the active flag changes here, so ShowGreenery can bring the plants back with the
        // sizes recorded in Init.
        if (plant) plant->Owner()->SetActive(false);
    }
}
