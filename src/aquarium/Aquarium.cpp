/*
 * Runs the home's tank: a row of sections, their slots for decorations, and the characters and
 * effects around them. Init sorts the sections and finds the centre one, from which ApplyExpansion
 * lays the enabled ones outward, filling m_placements; PlaceSavedDecos then puts the saved
 * decorations on those slots. The inventory, not the saved record, decides how far the tank has
 * grown. GetAquariumState goes the other way and reads the slots back into a record whenever the
 * game saves. SequenceExpandAquarium grows the tank on screen, section by section, and ends by
 * measuring m_bounds anew, the rectangle that the fish's water is cut from.
 */
#include "aquarium/Aquarium.h"
#include "live/events/LiveEventPelluna.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/volcano/Volcano.h"
#include "aquarium/wormhole/Wormhole.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ICameraTrackable.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/gifts/GiftManager.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(Aquarium);

Aquarium::Aquarium() = default;
Aquarium::~Aquarium() = default;

void Aquarium::Describe(Fields& fields) {
    fields("m_clamTemplate", m_clamTemplate);
    fields("m_hermeeTemplate", m_hermeeTemplate);
    fields("m_meshesToRecolor", m_meshesToRecolor);
    fields("m_edgesToRecolor", m_edgesToRecolor);
    fields("m_clamTransform", m_clamTransform);
    fields("m_hermeeTransform", m_hermeeTransform);
    fields("m_volcano", m_volcano);
    fields("m_eventVolcano", m_eventVolcano);
    fields("m_leagueAquariumPiece", m_leagueAquariumPiece);
    fields("m_wormhole", m_wormhole);
    fields("m_editGrid", m_editGrid);
    fields("m_decoSelector", m_decoSelector);
    fields("m_decoSelectorSprite", m_decoSelectorSprite);
    fields("m_smallDecoSprite", m_smallDecoSprite);
    fields("m_largeDecoSprite", m_largeDecoSprite);
    fields("m_bottomInk", m_bottomInk);
    fields("m_bottomVelocity", m_bottomVelocity);
    fields("m_spritePlacement", m_spritePlacement);
    fields("m_spritePlacementRare", m_spritePlacementRare);
    fields("m_spriteBlockerIcon", m_spriteBlockerIcon);
    fields("m_defaultSkin", m_defaultSkin);
    fields("m_fishInk", m_fishInk);
    fields("m_particleExpandEdge", m_particleExpandEdge);  // Pools of the particle manager.
    fields("m_particleExpandGap", m_particleExpandGap);
}

// The level is asked of the inventory each time, and is 0 while there is no game or no inventory,
// so the tank can also be set up without them.
int Aquarium::InventoryExpansionLevel() {
    return Game::Instance() && Game::Inventory() ? Game::Inventory()->GetAquariumUpgradeLevel() : 0;
}

void Aquarium::Init() {
    // Decorations come into the tank through PlaceSavedDecos and AddDecoration, which list them in
    // m_decorations. One that stood in the template would be in no list, so ClearDecorations would
    // never remove it and GetNumPlaced would not count it.
    if (!GetComponentsInChildren<AquariumDecorationBase>(true).empty()) {
        throw std::runtime_error("Decorations were found in the aquarium template: delete them from it");
    }
    m_placements.clear();
    // Listening before the container is made means the record is rebuilt before the container writes it.
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnGameSaved,
                                                          {this, &Aquarium::OnGameSaved});
    m_stateSaveContainer =
        StateSaveContainer<AquariumSave>::CreateWithKey(AquariumSave::SAVE_KEY, GameOrvex::FeatureManager());
    if (m_stateSaveContainer) m_stateSaveContainer->LoadState();

    // The level and the skin must stand before the sections are laid out below, because
    // ApplyExpansion hands m_currentSkin to each section that it enables.
    m_currentExpansionLevel = InventoryExpansionLevel();
    m_currentSkin = m_defaultSkin.Get();
    if (m_leagueAquariumPiece) m_leagueAquariumPiece->Init();
    InitSections();
    // Nothing has been recoloured yet, so the tank's own pieces still hold the template's colours.
    SetSkin(m_currentSkin, m_meshesToRecolor, m_edgesToRecolor);
    // Without a container an empty record is laid out: the sections still follow the inventory's
    // level, and the slots stay bare.
    InitStateFromSave(m_stateSaveContainer ? m_stateSaveContainer->State() : AquariumSave());
    if (m_editGrid) m_editGrid->Owner()->SetActive(false);
    if (m_volcano) m_volcano->Init(false);
    if (m_eventVolcano) m_eventVolcano->Init(true);
    // The characters are made after SetSkin has run, when m_clam and m_hermee were still null
    // there, so each is given the skin by hand. A template without the expected component leaves
    // its member null, which the later uses check for.
    if (const Ref<SceneObject> clam = InstantiateAtAnchor(m_clamTemplate, m_clamTransform)) {
        m_clam = clam->GetComponent<AquariumClam>();
        if (m_clam) {
            m_clam->Init();
            m_clam->SetSkin(m_currentSkin);
        }
    }
    if (const Ref<SceneObject> hermee = InstantiateAtAnchor(m_hermeeTemplate, m_hermeeTransform)) {
        m_hermee = hermee->GetComponent<AquariumHermee>();
        if (m_hermee) {
            m_hermee->Init();
            m_hermee->SetAwake(true);
            m_hermee->SetSkin(m_currentSkin);
        }
    }
    if (m_wormhole) m_wormhole->InitAquarium();
    if (const Ref<GameStateHome> home = Home()) home->RegisterOnSecond(Action<>(this, &Aquarium::OnSecondUpdate));
}

// Null while the game or its state machine does not exist, so that Init and OnDestroyed can run
// without a home to register with.
Ref<GameStateHome> Aquarium::Home() { return Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr; }

// Takes back what Init registered, with the same object and method, so that the home does not go
// on calling a tank that is gone. The home may itself be gone by then.
void Aquarium::OnDestroyed() {
    if (const Ref<GameStateHome> home = Home()) home->UnregisterOnSecond(Action<>(this, &Aquarium::OnSecondUpdate));
}

// Gathers the active children that are sections, from left to right. Much else rests on this
// order: the walk outward from the centre, the end walls as first and last, and the scan for what
// is in view.
void Aquarium::InitSections() {
    m_sections.clear();
    for (SceneObject* child : Owner()->Children()) {
        if (!child->ActiveSelf()) continue;
        if (const Ref<AquariumSection> section = child->GetComponent<AquariumSection>()) m_sections.push_back(section);
    }
    // By the positions themselves: sections less than a unit apart still come out in order.
    std::stable_sort(
        m_sections.begin(), m_sections.end(),
        [](const Ref<AquariumSection>& a, const Ref<AquariumSection>& b) { return a->GetOffsetX() < b->GetOffsetX(); });
    // An index of -1 makes CenterSection give null, and ApplyExpansion then leaves the tank as it
    // is.
    m_centerSectionIndex = -1;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        m_sections[i]->Init();
        // The first and last sections are the end walls and never count as the centre, even at
        // level 0. If several inner sections have level 0, the rightmost of them wins, as each
        // later one overwrites the index.
        if (i != 0 && i + 1 != m_sections.size() && m_sections[i]->ExpansionLevel() == 0)
            m_centerSectionIndex = static_cast<int>(i);
    }
    if (m_centerSectionIndex < 0 && !m_sections.empty()) Log::Error("The aquarium has no inner section of level 0");
}

// Makes the character a sibling of its anchor and copies the anchor's local position, rotation and
// scale, so it stands just where the anchor does. Gives null if the template or the anchor is not
// set.
Ref<SceneObject> Aquarium::InstantiateAtAnchor(const Ref<SceneObject>& characterTemplate,
                                               const Ref<SceneObject>& anchor) {
    if (!characterTemplate || !anchor) return nullptr;
    const Ref<SceneObject> made = Instantiate(characterTemplate, anchor->Parent());
    made->SetLocalPosition(anchor->LocalPosition());
    made->SetLocalRotation(anchor->LocalRotation());
    made->SetLocalScale(anchor->LocalScale());
    return made;
}

Ref<AquariumSection> Aquarium::CenterSection() const {
    return m_centerSectionIndex >= 0 ? m_sections[m_centerSectionIndex] : nullptr;
}

// The special sections that may show now, each with a condition of its own: an event must be
// active and not be a quest, while the league and the mailbox also wait for their onboarding step.
// Without a game the list is empty, and ApplyExpansion passes it to each section to decide.
std::vector<SpecialSectionType> Aquarium::AllowedSpecialSections() {
    std::vector<SpecialSectionType> allowed;
    if (Game::Instance()) {
        if (LiveEventPelluna* events = Game::LiveEvents();
            events && events->IsEventActive() && !events->IsEventQuest()) {
            allowed.push_back(SpecialSectionType::EVENT);
        }
        const LeagueManagerFeature* leagues = Game::WeeklyLeague();
        if (Game::Onboarding().HasTriggered("leagues") && leagues && leagues->IsEnabled()) {
            allowed.push_back(SpecialSectionType::LEAGUE);
        }
        if (Game::Onboarding().HasTriggered("mailboxAppear") && Game::GiftManager().SupportsGiftLinks())
            allowed.push_back(SpecialSectionType::MAILBOX);
    }
    return allowed;
}

// Reads the record again and lays the tank out from it, dropping the decorations that stand there
// now. Without a container the tank is left alone.
void Aquarium::ReloadAquarium() {
    if (!m_stateSaveContainer) return;
    m_stateSaveContainer->LoadState();
    InitStateFromSave(m_stateSaveContainer->State());
}

// The given record replaces the whole layout; nothing of the present decorations is kept. It is
// not put into the container here: the next OnGameSaved builds the record anew from the slots. The
// level comes from the inventory, whatever the record says.
void Aquarium::MergeStateFromCloud(AquariumSave record) {
    record.expansionLevel = InventoryExpansionLevel();
    InitStateFromSave(record);
}

// The order matters: the old decorations go while m_placements still names the slots they stand
// on, then the sections fill that list anew, and only then can saved decorations find their slots
// by id.
void Aquarium::InitStateFromSave(const AquariumSave& record) {
    m_currentExpansionLevel = InventoryExpansionLevel();
    const std::vector<SpecialSectionType> allowed = AllowedSpecialSections();
    ClearDecorations();
    ApplyExpansion(m_currentExpansionLevel, allowed, true);
    PlaceSavedDecos(record);
    UpdateBounds();
}

// The slots let go of their decorations before the objects are destroyed, and the list is emptied
// last. A Ref to a destroyed object tests false, so a decoration that went with its slot is passed
// over here.
void Aquarium::ClearDecorations() {
    for (const Ref<AquariumPlacement>& placement : m_placements) {
        if (placement) placement->ClearDecos();
    }
    for (const Ref<AquariumDecorationBase>& deco : m_decorations) {
        if (deco) DestroyImmediate(deco->Owner());
    }
    m_decorations.clear();
}

// The highest level that any section asks for, shown or not, and 0 when there are no sections.
int Aquarium::GetFinalExpansionLevel() const {
    int final = 0;
    for (const Ref<AquariumSection>& section : m_sections) final = std::max(final, section->ExpansionLevel());
    return final;
}

void Aquarium::ApplyExpansion(int level, const std::vector<SpecialSectionType>& allowed, bool forceReinit) {
    const Ref<AquariumSection> centre = CenterSection();
    if (!centre) return;
    // Each Enable is handed this list, so it must start empty, or slots of the former layout would
    // stay in it beside the new ones.
    m_placements.clear();
    centre->Enable(m_placements, m_currentSkin, forceReinit);

    // The running edge closes the sections up without gaps. With the centre at 0 and 10 wide, the
    // edge starts at 5; a section 8 wide goes to 5 + 4 = 9 and moves the edge to 13, and one 6
    // wide then goes to 16. A disabled section takes no room, since the edge stays where it was.
    float edge = centre->GetOffsetX() + centre->WidthHalf();
    for (size_t i = m_centerSectionIndex + 1; i < m_sections.size(); ++i) {
        const Ref<AquariumSection>& section = m_sections[i];
        if (section->ShouldBeEnabled(level, allowed)) {
            section->SetX(edge + section->WidthHalf());
            section->Enable(m_placements, m_currentSkin, forceReinit);
            edge += section->Width();
        } else {
            section->Disable();
        }
    }
    edge = centre->GetOffsetX() - centre->WidthHalf();
    // The same walk to the left, with the signs turned. The index is signed here because it has to
    // pass below 0 to end the loop.
    for (int i = m_centerSectionIndex - 1; i >= 0; --i) {
        const Ref<AquariumSection>& section = m_sections[i];
        if (section->ShouldBeEnabled(level, allowed)) {
            section->SetX(edge - section->WidthHalf());
            section->Enable(m_placements, m_currentSkin, forceReinit);
            edge -= section->Width();
        } else {
            section->Disable();
        }
    }
    // A switched-off section took its decorations with it; they no longer count as placed.
    ForgetDestroyedDecorations();
    UpdateBounds();
}

void Aquarium::ForgetDestroyedDecorations() {
    std::erase_if(m_decorations, [](const Ref<AquariumDecorationBase>& deco) { return !deco; });
}

// Puts each saved decoration on the slot with its id, if that slot is shown, free, not blocked and
// not the league's. An entry whose slot is not in m_placements is left out without a word.
void Aquarium::PlaceSavedDecos(const AquariumSave& record) {
    std::map<std::string, int> placedCount;
    const Ref<InventoryPelluna> inventory = Game::Instance() ? Game::Inventory() : nullptr;
    for (const AquariumPlacementState& saved : record.placements) {
        const OwnedItemPtr item = inventory ? inventory->GetOwnedItem(saved.itemId) : nullptr;
        if (!item) {
            Log::Error("ERROR - Trying to place a saved deco that the player doesn't own, this is odd, investigate!");
            continue;
        }
        for (const Ref<AquariumPlacement>& placement : m_placements) {
            // No more copies are placed than the player owns: with 2 uses of an item and 3 saved
            // entries for it, the third finds the count at 2 and is left out. The count starts at
            // 0 because the map makes a missing entry so.
            if (placedCount[saved.itemId] >= item->RemainingUses) break;
            if (placement->Id() != saved.id || placement->IsBlocked() || placement->IsLeaguePlacement() ||
                !placement->IsVacant())
                continue;
            const Ref<AquariumDecorationBase> deco = placement->InstantiateDeco(item);
            if (!deco) {
                Log::Error("No decoration template for the saved {} on {}: left out", saved.itemId, saved.id);
                break;
            }
            // The interaction states are given back before the decoration is listed.
            // GetAquariumState reads them from the decoration at the next save, so states not
            // loaded here would be lost from the record.
            deco->LoadState(saved.iStates);
            m_decorations.push_back(deco);
            ++placedCount[saved.itemId];
        }
    }
    if (m_leagueAquariumPiece) m_leagueAquariumPiece->SetupDiplayedRank(record.displayedLeagueRank);
}

// Measures the tank in world units, from the outer side of the first section to that of the last.
// It has to run again whenever sections move, as FishBounds and GroundLevel build on the stored
// rectangle.
void Aquarium::UpdateBounds() {
    if (m_sections.empty()) return;
    const Ref<AquariumSection>& first = m_sections.front();
    const Ref<AquariumSection>& last = m_sections.back();
    m_bounds.x = first->Owner()->Position().x - first->WidthHalf();
    m_bounds.width = last->Owner()->Position().x + last->WidthHalf() - m_bounds.x;
    m_bounds.y = first->Owner()->Position().y;
    // The top lies half a unit above half the camera's view height, and the height is what remains
    // above the floor. With no camera, 6.4 stands in: a floor at -5 then gives 6.4 + 0.5 + 5 =
    // 11.9.
    const float halfHeight = Game::Instance() && Game::Camera() ? Game::Camera()->GetWorldSize().y * 0.5f : 6.4f;
    m_bounds.height = halfHeight + 0.5f - m_bounds.y;
    FitTheFloorToTheTank();
}

// The floor breathes ink and a gentle push up into the tank from along its length. Beyond the end walls there is no
// floor: a view that holds the whole tank shows open water there, where ink laid along a straight strip, with no floor
// drawn over it, would show the strip's straight top as an edge across the water. So the floor's brushes reach from
// the middle of one end wall to the middle of the other, where they thin out behind the walls.
void Aquarium::FitTheFloorToTheTank() {
    if (m_sections.empty() || !m_sections.front() || !m_sections.back()) return;
    const float left = m_sections.front()->Owner()->Position().x;
    const float right = m_sections.back()->Owner()->Position().x;
    if (right <= left) return;
    // The ends are world positions, but the brushes are placed in the tank's own space, so the
    // tank's position is taken off the middle.
    const float middle = (left + right) / 2.0f - Owner()->Position().x;
    const auto fit = [&](SceneObject* brush, float across) {
        if (!brush || across <= 0.0f) return;
        const Vec3 at = brush->LocalPosition(), scale = brush->LocalScale();
        brush->SetLocalPosition({middle, at.y, at.z});
        // The scale across is set and not multiplied, so fitting again does not add up. Walls 30
        // apart and a brush 10 across give a scale of 3. The check above keeps a brush without
        // width from dividing by zero.
        brush->SetLocalScale({(right - left) / across, scale.y, scale.z});
    };
    if (m_bottomInk && m_bottomInk->Sprite()) fit(m_bottomInk->Owner(), m_bottomInk->Sprite()->WorldSize().x);
    // The push's mesh is one unit across.
    if (m_bottomVelocity) fit(m_bottomVelocity->Owner(), 1.0f);
}

// Starts from the whole tank and cuts it down step by step: the wall faces at the sides, the
// ground below, then the top bar and, in a wide view, the walls' rim above. Without a camera the
// cuts from above are left out.
Rect Aquarium::FishBounds() const {
    Rect water = m_bounds;
    // The fish keep to the water between the end walls' faces, and above the floor.
    if (!m_sections.empty()) {
        // A wall without a face leaves its side at the tank's bound. If the faces would leave no
        // width between them, the sides are not cut at all, so the width never turns negative
        // here.
        const std::optional<float> left = m_sections.front() ? m_sections.front()->WaterFace() : std::nullopt;
        const std::optional<float> right = m_sections.back() ? m_sections.back()->WaterFace() : std::nullopt;
        const float xMin = std::max(water.x, left.value_or(water.x));
        const float xMax = std::min(water.Max().x, right.value_or(water.Max().x));
        if (xMax > xMin) {
            water.x = xMin;
            water.width = xMax - xMin;
        }
    }
    // A pellet settles on the floor at its ground level, and a fish that swims down to it dips a little lower.
    if (const float floor = GroundLevel() - 0.5f; floor > water.y && floor < water.Max().y) {
        // The height shrinks before y moves, since the difference needs the old y; the top stays
        // put. From y -5 and height 11.9, a floor at -3 gives height 9.9 and y -3, with the top
        // still at 6.9.
        water.height -= floor - water.y;
        water.y = floor;
    }
    if (!Game::Instance() || !Game::Camera()) return water;
    // A wide window's home looks from lower down than an upright one's, and the top of its view comes down with it.
    // The fish keep below the top bar that stands there: it is 124 of the interface's 1280 units of height. A fish
    // turns back a little past the water's top, so the water stops half a fish short of the bar.
    constexpr float TOP_BAR_SHARE = 124.0f / 1280.0f;
    constexpr float TURN_CLEARANCE = 0.5f;
    const float viewHeight = Game::Camera()->GetWorldSize().y;
    // The top is reckoned from the home's normal camera height, not from where the camera is now,
    // so the water does not follow the camera up and down. A view 12.8 high gives 12.8 * 0.403125
    // = 5.16, less 0.5, so 4.66 above that height.
    const float viewTop = viewHeight * (0.5f - TOP_BAR_SHARE) + GameStateHome::NormalCameraHeight() - TURN_CLEARANCE;
    water.height = std::min(water.height, viewTop - water.y);
    // A view that holds the whole tank shows the open space above its end walls, and there the fish keep to the tank:
    // its water ends at the walls' top. A fish that rises past it turns back at once, its bumps forgotten, and the
    // points the fish swim to stand 3 units below it.
    if (m_bounds.width < Game::Camera()->GetWorldSize().x) water.height = std::min(water.height, WallTop() - water.y);
    return water;
}

// The lower of the two end walls' rims, so that the water stays below both. Infinity gives the
// first rim found nothing to lose against; when neither wall has a rim, the top of m_bounds
// serves.
float Aquarium::WallTop() const {
    std::optional<float> top;
    if (!m_sections.empty()) {
        for (const Ref<AquariumSection>& end : {m_sections.front(), m_sections.back()}) {
            if (const std::optional<float> rim = end ? end->EdgeTop() : std::nullopt)
                top = std::min(top.value_or(Math::INF), *rim);
        }
    }
    return top.value_or(m_bounds.y + m_bounds.height);
}

// The tank's own height is read live, while m_bounds.y is what UpdateBounds last measured.
float Aquarium::GroundLevel() const { return m_bounds.y + 0.8f + Owner()->Position().y + 5; }

// Counts from m_decorations and not from the slots, so a decoration that AddDecoration has just
// put in the player's hand counts as well.
int Aquarium::GetNumPlaced(const std::string& itemId) const {
    return static_cast<int>(std::ranges::count_if(m_decorations, [&](const Ref<AquariumDecorationBase>& deco) {
        return deco && deco->Item() && deco->Item()->ItemId == itemId;
    }));
}

// Needs the game and its inventory to exist, as it asks the inventory without a check.
bool Aquarium::HasRoomForOwnedDeco() const {
    return HasRoomForAnyOf(Game::Inventory()->GetOwnedItemsByClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO));
}

bool Aquarium::HasRoomForAnyOf(const std::vector<OwnedItemPtr>& items) const {
    // Only what the player can see counts: a free slot beyond the edge of the view, in a tank wider than the window,
    // is not one they are being asked to fill.
    std::optional<std::pair<float, float>> view;
    if (Game::Instance() && Game::Camera()) {
        const Ref<GameCamera> camera = Game::Camera();
        // The camera's target is preferred to its own position: a view still on its way is judged
        // by where it is going. If the view has no width, no view is set and a slot counts
        // wherever it stands.
        const float x = camera->Target() ? camera->Target()->Position().x : camera->Position().x;
        const float half = camera->GetWorldSize().x / 2;
        if (half > 0) view = std::pair{x - half, x + half};
    }
    const auto freeOfType = [this, &view](AquariumPlacementType type) {
        return std::ranges::any_of(m_placements, [type, &view](const Ref<AquariumPlacement>& placement) {
            if (!placement || !placement->Owner()->ActiveInHierarchy() || placement->GetPlacementType() != type ||
                !placement->IsVacant() || placement->IsBlocked())
                return false;
            const float at = placement->Owner()->Position().x;
            return !view || (at > view->first && at < view->second);
        });
    };
    for (const OwnedItemPtr& item : items) {
        // An item needs a copy to spare and a free slot of its own type. With 3 uses and 2 placed
        // there is one to spare; with 3 placed the item is passed over without looking at the
        // slots.
        if (item && item->RemainingUses > GetNumPlaced(item->ItemId) &&
            freeOfType(ItemExtensions::GetPlacementType(item)))
            return true;
    }
    return false;
}

// Searches only the slots in m_placements, so the id of a slot in a section not yet enabled gives
// null.
Ref<AquariumPlacement> Aquarium::FindPlacement(const std::string& id) const {
    for (const Ref<AquariumPlacement>& placement : m_placements) {
        if (placement->Id() == id) return placement;
    }
    return nullptr;
}

namespace {

// Uses the authored red as the place along the gradient: a red of 0.25 takes the colour found at
// 0.25. The colours must come from the template, because a piece once recoloured no longer holds
// its place in red. The lists pair up by index, and the shorter one ends the loop. The live piece
// keeps its own alpha.
void Recolour(const std::vector<Ref<SpriteRenderer>>& live, const std::vector<Ref<SpriteRenderer>>& authored,
              const Gradient& gradient) {
    for (size_t i = 0; i < live.size() && i < authored.size(); ++i) {
        if (!live[i] || !authored[i]) continue;
        const float alpha = live[i]->Color().a;
        live[i]->SetColor(gradient.Evaluate(authored[i]->Color().r).WithAlpha(alpha));
    }
}

}  // namespace

// Gives the skin to what exists now, and keeps it in m_currentSkin for sections enabled later. The
// template lists must be in the same order as the tank's own lists. A null skin changes nothing.
void Aquarium::SetSkin(const AquariumSkin* skin, const std::vector<Ref<SpriteRenderer>>& templateMeshes,
                       const std::vector<Ref<SpriteRenderer>>& templateEdges) {
    if (!skin) return;
    m_currentSkin = skin;
    Recolour(m_meshesToRecolor, templateMeshes, skin->VertexGradient());
    Recolour(m_edgesToRecolor, templateEdges, skin->EdgesGradient());
    for (const Ref<AquariumSection>& section : m_sections) section->SetSkin(skin);
    for (const Ref<AquariumPlacement>& placement : m_placements) placement->SetSkin(skin);
    if (m_clam) m_clam->SetSkin(skin);
    if (m_volcano) m_volcano->SetSkin(skin);
    if (m_eventVolcano) m_eventVolcano->SetSkin(skin);
    if (m_hermee) m_hermee->SetSkin(skin);
    Log::Info("Aquarium Applying Skin {}", skin->Name());
}

// Replaces the container's record with the tank as it stands. Init has this called on each save of
// the game, so changes to the decorations need not be noted one by one.
void Aquarium::OnGameSaved() {
    if (m_stateSaveContainer) m_stateSaveContainer->ReplaceState(GetAquariumState());
}

void Aquarium::Save() {
    if (!m_stateSaveContainer) return;
    // The record is rebuilt first; otherwise SaveState would write the layout of an earlier save.
    OnGameSaved();
    m_stateSaveContainer->SaveState();
}

AquariumSave Aquarium::GetAquariumState() const {
    AquariumSave record;
    record.expansionLevel = m_currentExpansionLevel;
    for (const Ref<AquariumPlacement>& placement : m_placements) {
        // Leaves out the slots that PlaceSavedDecos would refuse to fill: what is blocked or the
        // league's is never laid out from a record. Since only slots are read, a decoration in the
        // player's hand is not recorded either.
        if (placement->IsVacant() || placement->IsBlocked() || placement->IsLeaguePlacement()) continue;
        const Ref<AquariumDecorationBase> deco = placement->GetDeco();
        if (!deco->Item()) continue;
        record.placements.push_back({placement->Id(), deco->Item()->ItemId, deco->GetInteractionStates()});
    }
    record.displayedLeagueRank = m_leagueAquariumPiece ? m_leagueAquariumPiece->DisplayedRank() : -1;
    return record;
}

// Makes a decoration that starts in the player's hand, off any slot, and lists it at once, so it
// already counts as placed. The item's id names its template. Each failure gives null and leaves
// nothing in the list; an object made from an unfit template is destroyed again.
Ref<AquariumDecorationBase> Aquarium::AddDecoration(OwnedItemPtr item) {
    if (!item) return nullptr;
    const Ref<SceneObject> decoTemplate =
        Resources::Load<SceneObject>(AquariumPlacement::RESOURCE_PREFIX + item->ItemId);
    if (!decoTemplate) {
        Log::Error("No decoration template for {}", item->ItemId);
        return nullptr;
    }
    const Ref<SceneObject> made = Instantiate(decoTemplate, Owner());
    made->SetName(item->ItemId);
    const Ref<AquariumDecorationBase> deco = made->GetComponent<AquariumDecorationBase>();
    if (!deco) {
        Log::Error("The decoration template {} has no AquariumDecorationBase", item->ItemId);
        Destroy(made);
        return nullptr;
    }
    deco->Init(item, true, false);
    deco->GrabDeco();
    deco->PulledOffPlacement();
    m_decorations.push_back(deco);
    return deco;
}

void Aquarium::RemoveDeco(Ref<AquariumDecorationBase> deco) {
    if (!deco) {
        Log::Error("Error - Tried to remove Deco, but Deco was null");
        return;
    }
    // Off the list first, so the count is right at once, whenever the object itself goes. The Ref
    // comes by value: a reference into m_decorations would change under std::erase while it is
    // being compared.
    std::erase(m_decorations, deco);
    Destroy(deco->Owner());
}

// Takes up to that many decorations of the item off their slots and out of m_decorations, without
// destroying them: they are the caller's to deal with from here. Fewer come back when fewer stand
// in the tank.
std::vector<Ref<AquariumDecorationBase>> Aquarium::GrabDecosForEvolve(const std::string& itemId, int count) {
    std::vector<Ref<AquariumDecorationBase>> taken;
    for (const Ref<AquariumPlacement>& placement : m_placements) {
        if (static_cast<int>(taken.size()) >= count) break;
        const Ref<AquariumDecorationBase> deco = placement->GetDeco();
        if (!deco || !deco->Item() || deco->Item()->ItemId != itemId) continue;
        placement->GrabDeco();
        deco->GrabDecoForEvolve();
        taken.push_back(deco);
        std::erase(m_decorations, deco);
    }
    return taken;
}

// Only lists the minigame decorations that have an id; they stay on their slots and in
// m_decorations.
std::vector<Ref<AquariumDecorationBase>> Aquarium::GrabMinigameDecos() const {
    std::vector<Ref<AquariumDecorationBase>> games;
    for (const Ref<AquariumDecorationBase>& deco : m_decorations) {
        if (deco && deco->IsMinigame() && !deco->MinigameID().empty()) games.push_back(deco);
    }
    return games;
}

Ref<AquariumPlacement> Aquarium::GetNearestPlacement(Vec2 dragPos, Ref<AquariumDecorationBase> deco, float minDist,
                                                     bool allowNonVacant) const {
    if (!deco) {
        Log::Error("Error - Tried to grab nearest placement but deco was null");
        return nullptr;
    }
    Ref<AquariumPlacement> nearest;
    // Distances are compared squared, and minDist is the reach within which a slot counts. With a
    // reach of 2 the bar is 4: a slot off by (1, 1) scores 2 and is taken, one off by (0, 2)
    // scores 4 and is not, as it must be strictly nearer.
    float best = minDist * minDist;
    for (const Ref<AquariumPlacement>& placement : m_placements) {
        if (placement->GetPlacementType() != deco->PlacementType() || placement->IsBlocked()) continue;
        const Ref<AquariumDecorationBase> there = placement->GetDeco();
        // A slot that holds a decoration with the same id is passed over, even when taken slots
        // are allowed, so a decoration is not offered its own place.
        if (there && there->Id() == deco->Id()) continue;
        if (!allowNonVacant && !placement->IsVacant()) continue;
        const Vec2 d = placement->Position() - dragPos;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < best) {
            best = distance;
            nearest = placement;
        }
    }
    return nearest;
}

// Lifts the block from a slot and hides the selector. An unknown id gives null, and the selector
// then stays as it is.
Ref<AquariumPlacement> Aquarium::UnblockPlacement(const std::string& placementId) {
    const Ref<AquariumPlacement> placement = FindPlacement(placementId);
    if (!placement) return nullptr;
    HideDecoSelector(true);
    placement->Unblock();
    return placement;
}

void Aquarium::SetEditMode(bool on) {
    if (m_editGrid) {
        // A fade still running is dropped first. Otherwise switching edit mode on during a
        // fade-out would leave two fades setting the power, and the end of the old one would
        // switch the grid off.
        Tween::CancelAll(m_editGrid);
        const Ref<SpriteRenderer> grid = m_editGrid;
        const auto power = [grid](float value) {
            if (grid) grid->OwnMaterial()->SetFloat("_Power", value);
        };
        if (on) {
            m_editGrid->Owner()->SetActive(true);
            // Set at once, so that the grid does not show with the power it last had before the
            // fade-in takes its first step.
            power(0);
            Tween::Value(m_editGrid, 0.0f, 1.0f, 0.5f, {this, power});
        } else {
            // The grid stays active until the fade is over, as it has to be drawn to be seen
            // fading. The callbacks hold their own Ref and test it, since the grid may be
            // destroyed in the meantime.
            Tween::Value(m_editGrid, 1.0f, 0.0f, 0.5f, {this, power}).OnComplete({this, [grid] {
                                                                                      if (grid)
                                                                                          grid->Owner()->SetActive(
                                                                                              false);
                                                                                  }});
        }
    }
    for (const Ref<AquariumSection>& section : m_sections) section->SetAsteroidsEditMode(on);
}

// A grid that is switched off counts as 0, whatever power its material still holds.
float Aquarium::EditGridPower() const {
    return m_editGrid && m_editGrid->Owner()->ActiveSelf() ? m_editGrid->ActiveMaterial().GetFloat("_Power") : 0.0f;
}

void Aquarium::UpdatePlacementVisuals(bool visible, Ref<AquariumPlacement> selected) {
    for (const Ref<AquariumPlacement>& placement : m_placements) {
        // A blocked slot never counts as taken, so its marker shows even if a decoration is there.
        // The selected slot gets no marker.
        const bool taken = !placement->IsBlocked() && placement->GetDeco();
        placement->SetMarkerVisible(visible && placement != selected && !taken);
    }
}

void Aquarium::ShowDecoSelector(AquariumPlacementType type, float scaleUpTime) {
    if (!m_decoSelector) return;
    m_decoSelector->SetActive(true);
    Tween::CancelAll(m_decoSelector);
    // A type that is neither large nor small leaves the target at 0, and the selector is then
    // scaled to nothing.
    Vec3 target(0);
    if (m_decoSelectorSprite) {
        // Undoes what HideDecoSelector does to the sprite, which it grows to twice its size and
        // fades out. Without this the selector would come back too large and invisible.
        Tween::CancelAll(m_decoSelectorSprite->Owner());
        m_decoSelectorSprite->Owner()->SetLocalScale(1);
        m_decoSelectorSprite->SetColor({1, 1, 1, 1});
        if (type == AquariumPlacementType::LARGE) m_decoSelectorSprite->SetSprite(m_largeDecoSprite);
        if (type == AquariumPlacementType::SMALL) m_decoSelectorSprite->SetSprite(m_smallDecoSprite);
    }
    if (type == AquariumPlacementType::LARGE) target = DECO_SELECTOR_LARGE;
    if (type == AquariumPlacementType::SMALL) target = DECO_SELECTOR_SMALL;
    if (scaleUpTime > 0) {
        m_decoSelector->SetLocalScale(0);
        Tween::Scale(m_decoSelector, target, 0.3f).Ease(EaseType::OUT_BACK);
        Sound::Play("showHint");
    } else {
        m_decoSelector->SetLocalScale(target);
    }
}

void Aquarium::MoveDecoSelector(Ref<SceneObject> decoTransform) {
    if (!m_decoSelector || !decoTransform) return;
    m_decoSelector->SetPosition(decoTransform->Position());
    m_decoSelector->SetRotation(decoTransform->Rotation());
}

void Aquarium::HideDecoSelector(bool animate) {
    if (!m_decoSelector) return;
    Tween::CancelAll(m_decoSelector);
    // Without a sprite there is nothing to fade, so the selector goes at once even when an
    // animation is asked for.
    if (!animate || !m_decoSelectorSprite) {
        m_decoSelector->SetActive(false);
        return;
    }
    const Ref<SceneObject> selector = m_decoSelector;
    Tween::Scale(m_decoSelectorSprite->Owner(), Vec3(2, 2, 1), 0.2f);
    Tween::Alpha(m_decoSelectorSprite, 0, 0.2f).OnComplete({this, [selector] {
                                                                if (selector) selector->SetActive(false);
                                                            }});
}

void Aquarium::UpdateAquarium() { UpdateSectionVisibility(); }

void Aquarium::UpdateSectionVisibility() {
    if (!Game::Instance() || !Game::Camera()) return;
    Rect view = Game::Camera()->GetScreenBounds();
    // The camera moves after this, toward what it follows: a view flung fast along the tank would otherwise arrive
    // where the sections are still hidden, and show the floor cut off and no end wall until the frame after.
    if (const Ref<ICameraTrackable> target = Game::Camera()->Target()) {
        // Widens the view to hold both where it is and where it is going. A view from -5 to 5 with
        // its target at 20 has its goal at 15, so it grows by 20 and spans -5 to 25. The width has
        // to be worked out before view.x is lowered.
        const float goal = target->Position().x - view.width * 0.5f;
        view.width += std::abs(goal - view.x);
        view.x = std::min(view.x, goal);
    }
    view.x -= SECTION_VISIBILITY_BUFFER.x;
    view.width += 2 * SECTION_VISIBILITY_BUFFER.x;
    // One pass is enough because the sections are sorted: the first whose right edge passes the
    // view's left side opens the run, and the first whose left edge lies beyond the right side
    // closes it. Disabled sections neither open nor close it.
    enum class Marker { BEFORE, INSIDE, AFTER } marker = Marker::BEFORE;
    for (const Ref<AquariumSection>& section : m_sections) {
        if (!section->IsEnabled()) continue;
        if (marker == Marker::BEFORE && section->GetRightEdge() > view.x) marker = Marker::INSIDE;
        if (marker == Marker::INSIDE && section->GetLeftEdge() > view.x + view.width) marker = Marker::AFTER;
        section->SetOnScreen(marker == Marker::INSIDE);
    }
    ShowFloorEnds();
}

void Aquarium::ShowFloorEnds() {
    // The floor breaks off between two shown sections that do not meet: while the aquarium grows, the sections beyond
    // the new one slide apart, and it rises into the gap from below, a stretch of floor rounded off at both its ends
    // until it has risen into its place.
    constexpr float TOUCHING = 0.05f;
    const Ref<AquariumSection>* previous = nullptr;
    // One pair for each section, its left end first and its right end second; true means that the
    // floor is rounded off there. The pairs are filled before any is shown, as a section's right
    // end depends on the next enabled one.
    std::vector<std::pair<bool, bool>> ends(m_sections.size());
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Ref<AquariumSection>& section = m_sections[i];
        if (!section->IsEnabled()) continue;
        if (!section->IsSettled()) ends[i] = {true, true};
        if (previous) {
            const AquariumSection& left = **previous;
            // A break rounds both ends that face each other. Edges at 5 and 5.02 still touch,
            // being within 0.05; edges at 5 and 13 do not. Disabled sections are skipped, so the
            // comparison is with the nearest enabled one to the left.
            const bool broken = std::abs(left.GetRightEdge() - section->GetLeftEdge()) > TOUCHING ||
                                !left.IsSettled() || !section->IsSettled();
            // The pointer leads into m_sections itself, so its distance from the start is the
            // index of the previous enabled section. This holds because the vector does not change
            // during the loop.
            ends[static_cast<size_t>(previous - m_sections.data())].second |= broken;
            ends[i].first |= broken;
        }
        previous = &section;
    }
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i]->IsEnabled()) m_sections[i]->ShowEnds(ends[i].first, ends[i].second);
    }
}

void Aquarium::OnSecondUpdate() {
    // The floor's breathing draws from a stream of its own, so that it never moves what the game's seeded draws decide.
    if (m_bottomInk) m_bottomInk->SetColor({0, m_floorRandom.Range(0.0f, 0.02f), 1, 1});
    if (m_bottomVelocity) m_bottomVelocity->SetStrength(m_floorRandom.Range(60, 70));
}

// Acts only on the sections now in view. With moveCamera it is the tank that slides up or down,
// not the camera.
void Aquarium::SetUpperVisible(bool visible, bool moveCamera) {
    for (const Ref<AquariumSection>& section : m_sections) {
        if (section->OnScreen()) section->SetUpperVisible(visible);
    }
    if (moveCamera)
        Tween::MoveLocalY(Owner(), visible ? AQUARIUM_Y_POS : AQUARIUM_Y_POS_UPPER, 0.7f).Ease(EaseType::OUT_SINE);
}

void Aquarium::ParentToLevelSection(Ref<SceneObject> transform) {
    if (!transform) return;
    // Only a section that shows: the ones not yet grown into stand hidden in the same places.
    for (const Ref<AquariumSection>& section : m_sections) {
        if (!section->Owner()->ActiveInHierarchy()) continue;
        // The object belongs to the section whose middle is less than half a width away, and then
        // rides along when that section slides. If none is that near, it keeps its parent.
        if (std::abs(section->Owner()->Position().x - transform->Position().x) < section->WidthHalf()) {
            transform->SetParent(section->Owner());
            return;
        }
    }
}

// Gives (0, 0) when there is no wormhole, which is also a possible position; IsWormholeOpen tells
// whether one is there and showing.
Vec2 Aquarium::GetWormholePos() const { return m_wormhole ? m_wormhole->Position() : Vec2(0); }

bool Aquarium::IsWormholeOpen() const { return m_wormhole && m_wormhole->Owner()->ActiveSelf(); }

void Aquarium::ShowAquariumWormhole(float x) {
    if (!m_wormhole) return;
    const Ref<SceneObject> portal = m_wormhole->Owner();
    portal->SetPosition({x, portal->Position().y, portal->Position().z});
    m_wormhole->Show();
}

void Aquarium::HideWormhole(bool fast) {
    if (m_wormhole) m_wormhole->HideAquariumWormhole(fast);
}

// Waits until the centre's greenery has come out. Without a centre section the sequence ends at
// once.
Sequence Aquarium::ShowClamGreenery() {
    if (const Ref<AquariumSection> centre = CenterSection()) co_await centre->ShowGreenery();
}

void Aquarium::HideClamGreenery() {
    if (const Ref<AquariumSection> centre = CenterSection()) centre->HideGreenery();
}

void Aquarium::PopFromWormhole() {
    if (m_wormhole) m_wormhole->ExitWormhole({1, 1});
}

// The leftmost section that should show but does not yet. SequenceExpandAquarium enables it before
// asking again, so each call moves on to the next, and null ends the expansion.
Ref<AquariumSection> Aquarium::GetNextIncomingSection(int level, const std::vector<SpecialSectionType>& allowed) const {
    for (const Ref<AquariumSection>& section : m_sections) {
        if (!section->IsEnabled() && section->ShouldBeEnabled(level, allowed)) return section;
    }
    return nullptr;
}

namespace {

/// An effect of the expansion, carried by a section at a local x so that it rides along as the section slides.
Ref<EntityParticle> SpawnExpandEffect(const std::string& name, const Ref<AquariumSection>& carrier, float localX) {
    if (!Game::Instance() || !Game::Particles() || name.empty()) return nullptr;
    const Ref<EntityParticle> effect = Game::Particles()->Spawn(name, Vec3(0));
    if (effect && carrier) {
        effect->Owner()->SetParent(carrier->Owner(), false);
        effect->Owner()->SetLocalPosition({localX, 0, 0});
    }
    return effect;
}

// Stops the effect from giving off new particles, but leaves it in place for a while so that those
// already out can finish. A null effect is allowed, since SpawnExpandEffect may give none.
void StopEmitting(const Ref<EntityParticle>& effect, float despawnAfter) {
    if (!effect) return;
    if (effect->Particle()) effect->Particle()->Stop();
    effect->DelayedDespawn(despawnAfter);
}

// The seconds time only the camera's shake. The haptic gets no length here and runs until
// SequenceExpandAquarium stops it.
void ShakeAndRumble(float seconds) {
    if (!Game::Instance()) return;
    if (Game::Camera())
        Game::Camera()->DoCameraShake(0.1f, 0.1f, seconds, Shake::ShakeFade::LINEAR, Shake::ShakeMovement::COS);
    Game::ZarnHaptic().StartOscillatingHaptic(2, 0.4f, 0.8f);
}

}  // namespace

float Aquarium::ViewKeepingTheClamWhole(float x) const {
    const Ref<GameCamera> camera = Game::Camera();
    const Ref<BoxCollider2D> body = m_clam ? m_clam->Owner()->GetComponent<BoxCollider2D>() : nullptr;
    if (!camera || !body) return x;
    // World units of water kept between the clam and the window's edge.
    constexpr float MARGIN = 0.5f;
    const Bounds clam = body->WorldBounds();
    const float half = clam.Extents().x + MARGIN;
    const float view = camera->GetWorldSize().x * 0.5f;
    const float off = x - clam.center.x;
    const float side = off < 0 ? -1.0f : 1.0f;
    // Say the clam with its margin reaches 2 from its middle and the view 5 from its own. Up to 3
    // apart the clam is wholly in, from 7 on wholly out, and x stays. Between the two it would be
    // cut: 4 becomes 3 and 6 becomes 7. A view too narrow for the clam leaves x alone.
    if (view < half || std::abs(off) <= view - half || std::abs(off) >= view + half) return x;
    // Its middle in view: all of it comes in. Its middle out: all of it goes.
    return clam.center.x + side * (std::abs(off) < view ? view - half : view + half);
}

// Brings in the missing sections one after another: look at the seam, slide the sections beyond it
// outward, raise the new one into the gap, then settle the effects. It spans many frames, which is
// why it holds its arguments by value.
Sequence Aquarium::SequenceExpandAquarium(OwnedItemPtr expandItem, Ref<CameraTarget> cameraTarget,
                                          std::vector<SpecialSectionType> allowed) {
    // An expansion item carries the new level as its number of uses. Without one the level stays,
    // and only special sections that are now allowed can come in.
    const int level = expandItem ? expandItem->RemainingUses : m_currentExpansionLevel;
    while (true) {
        const Ref<AquariumSection> incoming = GetNextIncomingSection(level, allowed);
        if (!incoming) break;
        const int index = static_cast<int>(std::ranges::find(m_sections, incoming) - m_sections.begin());
        // The side is -1 left of the centre and 1 right of it, and the steps below multiply by it
        // so that the same code serves both directions.
        const float side = index < m_centerSectionIndex ? -1.0f : 1.0f;
        if (side < 0) {
            // The bounds grow before the section rises. On the left, x moves out by the same
            // width, so the right end stays where it was; on the right, only the width grows.
            m_bounds.x -= incoming->Width();
        }
        m_bounds.width += incoming->Width();

        // Next to the nearest shown section on the way to the centre, outward.
        Ref<AquariumSection> inside;
        for (int i = index - static_cast<int>(side); i >= 0 && i < static_cast<int>(m_sections.size());
             i -= static_cast<int>(side)) {
            if (m_sections[i]->IsEnabled()) {
                inside = m_sections[i];
                break;
            }
        }
        if (!inside) inside = CenterSection();
        // The seam is the outer edge of the neighbour toward the centre. With that neighbour at 0
        // and 10 wide, a section 8 wide waits at 5 + 4 = 9 on the right, or at -5 - 4 = -9 on the
        // left.
        const float seam = inside->GetOffsetX() + inside->WidthHalf() * side;
        incoming->PrepareForSummon(seam + incoming->WidthHalf() * side);
        const float startX = seam;
        if (cameraTarget) cameraTarget->SetPositionX(ViewKeepingTheClamWhole(seam));
        co_await Seconds(1);

        const Ref<EntityParticle> innerEdge =
            SpawnExpandEffect(m_particleExpandEdge, inside, inside->WidthHalf() * side);
        const Ref<EntityParticle> gap = SpawnExpandEffect(m_particleExpandGap, inside, inside->WidthHalf() * side);
        float shiftTime = 0;
        Ref<EntityParticle> outerEdge;
        for (int i = index + static_cast<int>(side); i >= 0 && i < static_cast<int>(m_sections.size());
             i += static_cast<int>(side)) {
            const Ref<AquariumSection>& beyond = m_sections[i];
            if (!beyond->IsEnabled()) continue;
            // The outer lip of the seam goes out with the first section that slides away.
            if (!outerEdge) outerEdge = SpawnExpandEffect(m_particleExpandEdge, beyond, -beyond->WidthHalf() * side);
            // Each shown section beyond the seam moves out by the new one's width, and the time of
            // the last one shifted is kept. If none is shown there, the time stays 0, so the loop
            // below does not run and never divides by it.
            shiftTime = beyond->Shift(incoming->Width() * side);
        }
        if (gap) {
            // The gap's glow opens as wide as the seam does.
            const Ref<SceneObject> glow = gap->Owner();
            glow->SetLocalScale({0, 1, 1});
            Tween::ScaleX(glow, incoming->Width() * side, shiftTime).Ease(EaseType::IN_OUT_SINE);
        }
        ShakeAndRumble(2);
        Sound::Play("aquariumExpandOut");
        for (float t = 0; t < shiftTime; t += Time::Delta()) {
            if (cameraTarget) {
                // Carries the camera's target evenly from the seam toward the new section's
                // middle: from 5 to 9, it is at 7 halfway through. The clam's rule is applied to
                // each step, so it is not left cut off on the way.
                cameraTarget->SetPositionX(
                    ViewKeepingTheClamWhole(startX + (t / shiftTime) * (incoming->Owner()->Position().x - startX)));
            }
            co_await NextFrame();
        }

        Sound::Play("aquariumExpandUp");
        ShakeAndRumble(2);
        // Enabled before it rises, so that its slots join m_placements and it can be drawn on the
        // way up. It also keeps GetNextIncomingSection from finding the same section again.
        incoming->Enable(m_placements, m_currentSkin, false);
        co_await incoming->Summon();

        if (Game::Instance()) {
            Game::ZarnHaptic().StopContHaptic();
            if (Game::Camera())
                Game::Camera()->DoCameraShake(0.1f, 0.1f, 0.2f, Shake::ShakeFade::LINEAR, Shake::ShakeMovement::COS);
        }
        Sound::Play("clamReady");
        for (const Ref<EntityParticle>& effect : {innerEdge, outerEdge}) StopEmitting(effect, 2);
        if (gap) {
            // The widening is cancelled before the glow is given back, so that no tween goes on
            // scaling an effect that has been despawned.
            Tween::CancelAll(gap->Owner());
            StopEmitting(gap, 0.5f);
        }
        co_await Seconds(0.5f);
    }
    // The level is noted only when the last section is in, so a record built during the sequence
    // still holds the old one. UpdateBounds then replaces the widths added along the way with what
    // the sections' real positions give.
    m_currentExpansionLevel = level;
    UpdateBounds();
}
