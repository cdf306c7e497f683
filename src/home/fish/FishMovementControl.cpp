#include "home/fish/FishMovementControl.h"

#include <algorithm>

#include "aquarium/Aquarium.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsBounds.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsList.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/OrientationChanger.h"
#include "home/ui/UIHome.h"
#include "minigames/missions/MissionManager.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

using Control = GameStateHome::FishMovementControl;
using Placeholder = Control::FishPlaceholder;

namespace {

float SignOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// How far past a scatter's target a fish that has reached it drifts to a stop.
constexpr float SCATTER_HOLD_REACH = 1.5f;

/// How far past an end wall's face a fish of the tank may turn back, as it does from the edges of its water.
constexpr float STRAY_PAST_FACE = 1.0f;

/// How far a view's edge may lie past a water's end, as a view held at that end does, and still look over the water.
constexpr float EDGE_SLACK = 0.05f;

float HeadingOf(const Ref<Fish>& fish) { return Math::ToEuler(fish->Owner()->Rotation()).z; }

bool IsLive(const Ref<Fish>& fish) { return EntityExtensions::NotNullOrDespawned(fish); }

/// The fish's current mission, if it has one.
const MissionInstance* MissionOf(const OwnedItemPtr& item) {
    const Ref<MissionManager> missions = Game::Missions();
    return item && missions ? missions->GetMissionByFish(item->ItemId).get() : nullptr;
}

}  // namespace

// --- Placeholders ---------------------------------------------------------------------------------------------------

std::string Placeholder::GetFishId() const { return m_template ? m_template->Name() : std::string(); }

void Placeholder::Spawn(bool withTrails) {
    const float c = Control::CameraX();
    const Control& control = *m_parent;
    const bool visible = std::abs(m_pos.x - c) <= control.m_offscreenExtent;
    // In sight of the whole tank, or of both its end walls, a fish that swam in from the side would cross the open
    // space beyond the tank and come out of a wall's rock: it grows out of the tank's water instead.
    const std::optional<float> band = withTrails && visible ? control.SwimInBandX(m_pos.x) : std::nullopt;
    const bool growIn = withTrails && (control.WholeTankInView() || (visible && !band));
    const bool swimIn = band && !growIn;
    // A fish that grows in does so in the water: out where it was last scattered or wandered, it would grow over the
    // open space beyond the tank and swim straight back through the wall, its ink one long band behind it.
    if (growIn) m_pos = ExtensionsBounds::Constrain(control.Water(), m_pos);
    const Vec2 at = swimIn ? Vec2(*band, m_pos.y)
                           : Vec2(std::clamp(m_pos.x, c - control.m_spawnExtentX, c + control.m_spawnExtentX), m_pos.y);
    const Quat rotation = swimIn ? glm::identity<Quat>() : Math::FromEuler(Vec3(0, 0, m_rot));
    const Ref<Fish> fish = Game::Entities()->Spawn<Fish>(m_template, Vec3(at, 0), rotation);
    if (!fish) return;
    fish->SetItem(m_item);
    fish->SetScaleMultiplierAquarium();
    if (growIn) {
        fish->SetScaleMultiplier(0);
        fish->TweenScale(m_template->AquariumScale(), GROW_IN_SECONDS, EaseType::OUT_QUAD);
    }
    if (swimIn)
        // It swims in from the side to where it belongs.
        fish->SetMoveTarget(m_pos, Fish::MovementType::AQUARIUM, Fish::ReachTargetAction::HOLD);
    else
        fish->SetMovementType(Fish::MovementType::AQUARIUM);
    if (withTrails) fish->ThrowTrails();
    m_fish = fish;
}

void Placeholder::DoOffscreenMove(const Rect& aquariumBounds) {
    const Vec2 from = m_pos;
    m_pos = ExtensionsBounds::Constrain(aquariumBounds, m_pos + Random::InsideUnitCircle() * 5.0f);
    const Vec2 moved = m_pos - from;
    if (moved != Vec2(0)) m_rot = glm::degrees(std::atan2(moved.y, moved.x));
}

void Placeholder::FaceToCamera(float cameraX) {
    const Vec2 toward = Vec2(cameraX, ExtensionsFloat::PlusMinusRandomAmount(m_pos.y, 4)) - m_pos;
    m_rot = glm::degrees(std::atan2(toward.y, toward.x));
}

void Placeholder::JumpToOffScreen(const Rect& aquariumBounds) {
    const Vec2 camera = Game::Camera()->Position();
    if (ExtensionsBounds::Expand(aquariumBounds, Vec2(-9, 0)).Contains(camera))
        m_pos.x += Random::Value() < 0.5f ? 9.0f : -9.0f;
    else
        m_pos.x += camera.x > 0 ? -9.0f : 9.0f;
}

// --- Set-up ---------------------------------------------------------------------------------------------------------

void Control::Init() {
    const float w = Game::Camera()->GetWorldSize().x;
    m_spawnExtentX = w;
    m_despawnExtentX = w + 2;
    m_offscreenExtent = w / 2 + 1;
    m_cameraExtentAbsolute = w / 2;
    // A window made wide shows the whole tank, from lower down: fish that the upright view showed out of its water
    // now, high up under the top bar or on their way in from beyond the walls, come back out of the water instead.
    BringBackStrays(false);
    // So do the fish waiting out of sight to swim in: at the heights they had in the taller water of an upright view,
    // they would come in from the side over the top bar.
    const Rect tank = AquariumBounds();
    for (Placeholder& placeholder : m_placeholders)
        if (!placeholder.IsSpawned() && placeholder.m_pos.y > tank.Max().y) placeholder.m_pos.y = Water().Max().y;
    // Fish that a scene sent out of the narrower view would hang in sight of the wider one, over the open space
    // beyond the tank: they leave this view too.
    ScatterAgain();
}

void Control::BringBackStrays(bool scattered) {
    const Rect tank = AquariumBounds();
    const bool whole = WholeTankInView();
    if (!whole && scattered) return;
    for (Placeholder& placeholder : m_placeholders) {
        const Ref<Fish> fish = placeholder.m_fish;
        if (!IsLive(fish) || !(scattered || fish->GetAquariumMovement())) continue;
        // A view that shows only part of a grown tank still stands lower than an upright one: a fish left above its
        // water would swim down across the top bar.
        if (whole ? !tank.Contains(fish->Position()) : fish->Position().y > tank.Max().y) {
            DespawnFish(placeholder, true);
            // It comes back at the height it had, which must be in the water.
            placeholder.m_pos.y = std::min(placeholder.m_pos.y, Water().Max().y);
        }
    }
}

float Control::CameraX() { return Game::Camera()->Position().x; }

float Control::SpawnBandX(float x) const {
    const float c = CameraX();
    return c + SignOf(x - c) * (m_spawnExtentX + m_offscreenExtent) / 2;
}

bool Control::WallFaceInSight(float side) const {
    // The view's edge on that side lies out past the water's end, over an end wall's rock.
    const Rect tank = AquariumBounds();
    const float edge = CameraX() + side * m_cameraExtentAbsolute;
    return side < 0 ? edge < tank.x - EDGE_SLACK : edge > tank.Max().x + EDGE_SLACK;
}

std::optional<float> Control::SwimInBandX(float x) const {
    const float c = CameraX();
    const float near = SignOf(x - c);
    for (const float side : {near, -near})
        if (!WallFaceInSight(side)) return c + side * (m_spawnExtentX + m_offscreenExtent) / 2;
    return std::nullopt;
}

int Control::MaxActive() const { return Game::Orientation().IsInLandscapeMode() ? MAX_ACTIVE * 2 : MAX_ACTIVE; }

Rect Control::AquariumBounds() const {
    const Ref<Aquarium> aquarium = m_parent->GetAquarium();
    return aquarium ? aquarium->FishBounds() : Rect{-m_spawnExtentX, -3, 2 * m_spawnExtentX, 13};
}

void Control::InitPlaceholders(Ref<Aquarium> aquarium) {
    const Rect bounds = aquarium ? aquarium->FishBounds() : AquariumBounds();
    const auto& owned = Game::Inventory()->GetOwnedItemsByClass(ItemClasses::ITEM_CLASS_FISH);
    const std::vector<int> order = ExtensionsList::CreateIndexShuffle(owned);
    const int n = static_cast<int>(order.size());
    for (int k = 0; k < n; ++k) {
        const OwnedItemPtr& item = owned[order[k]];
        if (FindPlaceholder(item->ItemId)) continue;
        const Ref<FishTemplate> tpl = Game::Entities()->GetTemplate<FishTemplate>("fish", item->ItemId);
        if (!tpl) {
            Log::Error("Couldnt find Fish entity for {}", item->ItemId);
            continue;
        }
        // Spread evenly across the aquarium, in random order.
        const Vec2 at(bounds.x + bounds.width * float(k) / float(n), bounds.y + bounds.height * Random::Value());
        m_placeholders.emplace_back(*this, tpl, item, at, float(Random::Range(0, 360)));
    }
    PlaceMissionFishOntoScreen();
    m_state = FormationState::NONE;
}

void Control::PlaceMissionFishOntoScreen() {
    const float c = CameraX();
    std::vector<Placeholder*> candidates;
    for (Placeholder& placeholder : m_placeholders)
        if (std::abs(placeholder.m_pos.x - c) <= m_cameraExtentAbsolute && !MissionOf(placeholder.m_item))
            candidates.push_back(&placeholder);
    const Vec2 play = Game::Camera()->GetPlayArea();
    for (Placeholder& placeholder : m_placeholders) {
        if (std::abs(placeholder.m_pos.x - c) <= m_offscreenExtent || !MissionOf(placeholder.m_item)) continue;
        if (!candidates.empty()) {
            placeholder.SwapPositions(*candidates.back());
            candidates.pop_back();
        } else {
            placeholder.m_pos = {ExtensionsFloat::PlusMinusRandomAmount(c, 0.4f * play.x),
                                 ExtensionsFloat::PlusMinusRandomAmount(0.5f, 0.3f * play.y)};
        }
    }
}

void Control::OnCloudRestore() {
    m_placeholders.clear();
    for (const Ref<Fish>& fish : m_activeFish)
        if (IsLive(fish)) fish->Despawn();
    m_activeFish.clear();
    InitPlaceholders(m_parent->GetAquarium());
}

Control::FishPlaceholder* Control::FindPlaceholder(const std::string& itemId) {
    for (Placeholder& placeholder : m_placeholders)
        if (placeholder.m_item && placeholder.m_item->ItemId == itemId) return &placeholder;
    return nullptr;
}

// --- Formation states -----------------------------------------------------------------------------------------------

void Control::SetState(FormationState state) {
    if (state == m_state) return;
    if (state == FormationState::NATURAL) EnterNatural();
    m_state = state;
}

void Control::EnterNaturalWithScreenSpawning() {
    DoScreenSpawning(true);
    SetState(FormationState::NATURAL);
}

void Control::EnterNatural() {
    const float c = CameraX();
    for (Placeholder& placeholder : m_placeholders) {
        if (static_cast<int>(m_activeFish.size()) > MAX_ACTIVE - 1) break;
        if (!placeholder.IsSpawned() && std::abs(placeholder.m_pos.x - c) <= m_cameraExtentAbsolute)
            SpawnNaturally(placeholder);
    }
}

void Control::UpdateFormation() {
    switch (m_state) {
        case FormationState::NATURAL: UpdateNatural(); break;
        case FormationState::SET_BROWSING: UpdateSetBrowse(); break;
        default: break;
    }
}

void Control::DoScreenSpawning(bool allowOnScreen) {
    const float c = CameraX();
    const Rect bounds = AquariumBounds();
    for (Placeholder& placeholder : m_placeholders) {
        if (placeholder.IsSpawned()) {
            const Ref<Fish> fish = placeholder.m_fish;
            if (IsLive(fish) && fish->GetAquariumMovement() &&
                (std::abs(fish->Position().x - c) > m_despawnExtentX || IsBeyondAnEndWall(fish->Position().x)))
                DespawnFish(placeholder, true);
            continue;
        }
        if (static_cast<int>(m_activeFish.size()) >= MaxActive()) continue;
        if (std::abs(placeholder.m_pos.x - c) > m_spawnExtentX) continue;
        if (!allowOnScreen && !WholeTankInView() && std::abs(placeholder.m_pos.x - c) <= m_offscreenExtent)
            // Fish never pop into sight; this one waits off screen and swims in later.
            placeholder.JumpToOffScreen(bounds);
        else
            SpawnNaturally(placeholder);
    }
}

void Control::UpdateNatural() {
    DoScreenSpawning(false);
    if (m_placeholders.empty()) return;
    const int count = static_cast<int>(m_placeholders.size());
    const bool lowActivity =
        static_cast<int>(m_activeFish.size()) <= LOW_ACTIVITY_FISH_COUNT && count > LOW_ACTIVITY_FISH_COUNT;
    if (Time::Now() < m_offscreenMovePrevTime) return;
    m_offscreenMovePrevTime = Time::Now() + OFFSCREEN_MOVE_PERIOD / float(count);
    m_offscreenMoveIndex = (m_offscreenMoveIndex + 1) % count;
    Placeholder& placeholder = m_placeholders[m_offscreenMoveIndex];
    if (placeholder.IsSpawned()) return;
    const float c = CameraX();
    if (lowActivity && std::abs(placeholder.m_pos.x - c) <= 2 * m_spawnExtentX) {
        // Pulled to the spawn band, facing in, so that the next pass brings it swimming into view.
        placeholder.m_pos.x = SpawnBandX(placeholder.m_pos.x);
        placeholder.FaceToCamera(c);
    } else {
        placeholder.DoOffscreenMove(AquariumBounds());
    }
}

void Control::SpawnNaturally(Placeholder& placeholder) {
    // In sight of the whole tank, a fish comes where it can be seen: in the tank's water, wherever it wandered.
    if (WholeTankInView()) placeholder.m_pos = ExtensionsBounds::Constrain(Water(), placeholder.m_pos);
    // One that waited out beyond an end wall, sent there to be out of sight, comes in from the water: from beyond the
    // wall it would swim back through the rock, in sight of a view that shows the wall.
    const Rect tank = AquariumBounds();
    if (placeholder.m_pos.x < tank.x || placeholder.m_pos.x > tank.Max().x)
        placeholder.m_pos.x = ExtensionsBounds::Constrain(Water(), placeholder.m_pos).x;
    SpawnFish(placeholder, true);
}

bool Control::WholeTankInView() const { return m_parent->WholeTankInView(); }

bool Control::IsBeyondAnEndWall(float x) const {
    // A view that holds part of the tank ends at its outer edge, so that there a fish past a wall's face is hidden in
    // the rock or out of sight. Where that face stands in sight, the fish goes back to wait in its placeholder, to come
    // out of the water again, rather than swim back out of the rock.
    if (WholeTankInView()) return false;
    const Rect tank = AquariumBounds();
    return (x < tank.x - STRAY_PAST_FACE && WallFaceInSight(-1)) ||
           (x > tank.Max().x + STRAY_PAST_FACE && WallFaceInSight(1));
}

Rect Control::Water() const { return ExtensionsBounds::Expand(AquariumBounds(), Vec2(-IDLE_MARGIN)); }

void Control::SpawnFish(Placeholder& placeholder, bool withTrails) {
    placeholder.Spawn(withTrails);
    const Ref<Fish> fish = placeholder.m_fish;
    if (!fish) return;
    fish->InitPos();
    fish->SetMissionBadge(MissionOf(placeholder.m_item), false);
    if (std::ranges::find(m_activeFish, fish) != m_activeFish.end())
        Log::Error("Fish already in active list!");
    else
        m_activeFish.push_back(fish);
}

void Control::DespawnFish(Placeholder& placeholder, bool shiftPlaceholder) {
    const Ref<Fish> fish = placeholder.m_fish;
    std::erase(m_activeFish, fish);
    std::erase_if(m_scattered, [&](const Scattered& sent) { return sent.fish.Get() == fish.Get(); });
    if (IsLive(fish)) {
        if (shiftPlaceholder) {
            placeholder.m_pos = fish->Position();
            placeholder.m_rot = HeadingOf(fish);
        }
        fish->Despawn();
    }
    placeholder.m_fish = nullptr;
}

// --- Scattering -----------------------------------------------------------------------------------------------------

void Control::ScatterFish(const Ref<Fish>& fish, float x, FishScatterType type) {
    if (!fish) return;
    if (!IsLive(fish)) {
        Log::Error("Despawned fish in active!");
        std::erase(m_activeFish, fish);
        return;
    }
    const Vec2 at = fish->Position();
    Vec2 target;
    if (type == FishScatterType::UP) {
        target = {ExtensionsFloat::PlusMinusRandomAmount(at.x, 4), Game::Camera()->Position().y + OFFSCREEN_EXTENT_Y};
    } else {
        target = {x < at.x ? x + m_despawnExtentX : x - m_despawnExtentX,
                  ExtensionsFloat::PlusMinusRandomAmount(at.y, 1)};
    }
    // Out of the way as a fish of the tank, in the tank's own ink: a scripted swim may have left this movement
    // painting the fish's own colours, which a fish sent straight up would draw as one tall column.
    fish->SetMovementType(Fish::MovementType::CONTROLLED, false);
    fish->SetMoveTarget(target, Fish::MovementType::CONTROLLED, Fish::ReachTargetAction::HOLD);
    std::erase_if(m_scattered, [&](const Scattered& sent) { return sent.fish.Get() == fish.Get(); });
    m_scattered.push_back({fish, x, type, target});
}

void Control::ScatterAgain() {
    std::erase_if(m_scattered, [](const Scattered& sent) { return !IsLive(sent.fish); });
    for (const Scattered& sent : std::vector(m_scattered)) {
        const Ref<Fish>& fish = sent.fish;
        // On its way, or holding where it was sent, a little past it; a fish that a scene has taken since is left.
        const bool onItsWay = fish->MoveTarget() == sent.target;
        const bool holding = !fish->MoveTarget() && !fish->GetAquariumMovement() &&
                             Math::Length(fish->Position() - sent.target) < SCATTER_HOLD_REACH;
        if (onItsWay || holding) ScatterFish(fish, sent.x, sent.type);
    }
}

void Control::ScatterAll(float x, FishScatterType type) {
    for (const Ref<Fish> fish : std::vector(m_activeFish)) ScatterFish(fish, x, type);
}

void Control::ScatterAllExcept(Ref<Fish> kept, float x, FishScatterType type) {
    for (const Ref<Fish> fish : std::vector(m_activeFish))
        if (fish.Get() != kept.Get()) ScatterFish(fish, x, type);
}

void Control::ScatterForSetView(float x, const ItemSet& set) {
    for (const Ref<Fish> fish : std::vector(m_activeFish))
        if (!IsLive(fish) || ItemExtensions::GetSetId(fish->GetItem()) != set.Id())
            ScatterFish(fish, x, FishScatterType::HORIZONTAL);
}

void Control::ScatterFromSetView() {
    for (const Ref<Fish>& fish : m_activeFish)
        if (IsLive(fish)) fish->TweenScale(fish->Template()->AquariumScale(), 0.5f, EaseType::LINEAR);
}

void Control::ClearActiveFishMoveTargets() {
    for (const Ref<Fish>& fish : m_activeFish)
        if (IsLive(fish)) fish->ClearMoveTarget(Fish::MovementType::AQUARIUM);
}

void Control::ResumeNatural() {
    SetState(FormationState::NATURAL);
    ClearActiveFishMoveTargets();
    // In sight of the whole tank, fish scattered out of it would swim back across the open space beyond its walls.
    BringBackStrays(true);
}

// --- Fish sets ------------------------------------------------------------------------------------------------------

void Control::SetBrowsingFishSet(const std::vector<Vec2>* positions, Vec2 centre, std::shared_ptr<ItemSet> set) {
    if (!set) {
        ClearActiveFishMoveTargets();
        m_currentSet = nullptr;
        SetState(FormationState::NATURAL);
        return;
    }
    SetState(FormationState::SET_BROWSING);
    m_heldInView = nullptr;
    ScatterForSetView(centre.x, *set);
    m_currentSet = set;
    m_setCentre = centre;
    if (const Ref<UIHome> home = m_parent->UiHome()) home->SetFishPanelSlotClear();
    if (!positions) return;
    for (int slot = 0; slot < set->GetNumItemsInSet(); ++slot) {
        if (slot >= static_cast<int>(positions->size())) {
            Log::Error("Not enough stars in constellation: {}", set->Id());
            continue;
        }
        const CatalogItemDefinition* item = set->GetCatalogItemBySlot(slot);
        const OwnedItemPtr owned = item ? Game::Inventory()->GetOwnedItem(item->ItemId) : nullptr;
        if (!owned) {
            // A place still empty: the fish page marks it with a dot, for the fish still to find.
            if (const Ref<UIHome> home = m_parent->UiHome()) home->SetFishPanelSetSlot((*positions)[slot]);
            continue;
        }
        const Ref<Fish> fish = GetFish(owned, {}, true);
        if (!fish) continue;
        fish->SetMovementType(Fish::MovementType::CONTROLLED);
        fish->SetMoveTarget((*positions)[slot], Fish::MovementType::CONTROLLED, Fish::ReachTargetAction::HOLD);
        fish->SetMissionBadge(MissionOf(owned), false);
    }
}

void Control::UpdateSetBrowse() {
    if (!m_currentSet) return;
    const Vec2 camera = Game::Camera()->Position();
    for (Placeholder& placeholder : m_placeholders) {
        const Ref<Fish> fish = placeholder.m_fish;
        if (!IsLive(fish) || ItemExtensions::GetSetId(placeholder.m_item) == m_currentSet->Id()) continue;
        if (fish.Get() == m_heldInView.Get()) continue;
        const Vec2 at = fish->Position();
        // Scattered fish vanish once they are out of sight, and come back at their old places later.
        if (std::abs(at.x - camera.x) > m_offscreenExtent || at.y > camera.y + OFFSCREEN_EXTENT_Y)
            DespawnFish(placeholder, false);
    }
}

void Control::HoldInView(Ref<Fish> fish) {
    m_heldInView = nullptr;
    if (m_state != FormationState::SET_BROWSING || !m_currentSet || !IsLive(fish) || !fish->GetItem()) return;
    if (ItemExtensions::GetSetId(fish->GetItem()) == m_currentSet->Id()) return;
    m_heldInView = fish;
    // It stops where it was caught, brought in from the edge of the view and into the band of the constellation,
    // under the card and above the lower band.
    constexpr float MARGIN = 1.0f, BELOW = 0.6f, ABOVE = 0.6f;
    const float c = CameraX();
    const Vec2 at = fish->Position();
    const Vec2 target{std::clamp(at.x, c - m_cameraExtentAbsolute + MARGIN, c + m_cameraExtentAbsolute - MARGIN),
                      std::clamp(at.y, m_setCentre.y - BELOW, m_setCentre.y + ABOVE)};
    fish->SetMovementType(Fish::MovementType::CONTROLLED);
    fish->SetMoveTarget(target, Fish::MovementType::CONTROLLED, Fish::ReachTargetAction::HOLD);
}

// --- Handing fish out -----------------------------------------------------------------------------------------------

Ref<Fish> Control::GetFish(OwnedItemPtr item, std::optional<Vec2> position, bool throwTrails,
                           std::optional<float> scale) {
    if (!item) return nullptr;
    Ref<Fish> found;
    for (const Ref<Fish>& fish : m_activeFish)
        if (IsLive(fish) && fish->GetItem() && fish->GetItem()->ItemId == item->ItemId) found = fish;
    if (found) {
        if (position) {
            found->SetPosition(*position);
            // Its trails start afresh where it now is: kept, each drew one straight line from where the fish swam, out
            // behind a wall's rock say, to where it was put.
            found->ClearTrails();
            found->ReturnTrails();
            if (throwTrails) found->ThrowTrails();
        }
    } else {
        Placeholder* placeholder = FindPlaceholder(item->ItemId);
        if (!placeholder) {
            const Ref<FishTemplate> tpl = Game::Entities()->GetTemplate<FishTemplate>("fish", item->ItemId);
            // Without a template there is nothing to put in the water; callers skip the fish.
            if (!tpl) return nullptr;
            const float w = m_spawnExtentX;
            m_placeholders.emplace_back(*this, tpl, item, Vec2(CameraX() >= 0 ? -w : w, 0), 0.0f);
            placeholder = &m_placeholders.back();
        }
        if (position) placeholder->m_pos = *position;
        if (placeholder->IsSpawned() && !IsLive(placeholder->m_fish)) {
            // Gone without passing through DespawnFish: the pool may hand the same fish out again.
            std::erase(m_activeFish, placeholder->m_fish);
            placeholder->m_fish = nullptr;
        }
        if (!placeholder->IsSpawned()) SpawnFish(*placeholder, throwTrails);
        found = placeholder->m_fish;
    }
    if (found && scale) found->SetScaleMultiplier(*scale);
    return found;
}

Ref<Fish> Control::GetSelectedFish(std::optional<Vec2> position, bool throwTrails) {
    return GetFish(Game::Inventory()->GetOwnedItem(Game::Instance()->GetSelectedCharacter()), position, throwTrails);
}

Ref<Fish> Control::SpawnNewlyWonFish(OwnedItemPtr item, Vec2 position) {
    const Ref<Fish> fish = GetFish(std::move(item), position, false, 0.0f);
    if (!fish) return nullptr;
    fish->SetSelected();
    fish->TweenScale(fish->Template()->AquariumScale(), 1, EaseType::LINEAR);
    return fish;
}

void Control::OnExit(Ref<Fish> selected) {
    for (Placeholder& placeholder : m_placeholders) {
        if (!placeholder.IsSpawned()) continue;
        if (selected && placeholder.m_fish.Get() == selected.Get())
            placeholder.LeaveAquarium();
        else
            DespawnFish(placeholder, true);
    }
    // A fish handed out without a placeholder of its own still goes back to its pool.
    for (const Ref<Fish>& fish : m_activeFish)
        if (IsLive(fish) && fish.Get() != selected.Get()) fish->Despawn();
    m_activeFish.clear();
    m_state = FormationState::NONE;
}

void Control::SetActive(bool active) {
    for (const Ref<Fish>& fish : m_activeFish)
        if (IsLive(fish)) fish->SetActive(active);
}
