/*
 * Manages one decoration slot: what stands on it, its marker, its plants and the rock that locks
 * it. Init rebuilds the slot from scratch, and the InstantiateDeco variants all end in PlaceDeco,
 * which links slot and decoration in both directions. GrabDeco undoes that link, while ClearDecos
 * destroys the decoration. m_currentDeco is the shared state that the queries, the marker and the
 * skin depend on. Unblock starts a timed sequence that moves the camera, breaks the rock and grows
 * the plants, with m_isUnblockingInProgress set for its whole length.
 */
#include "aquarium/sections/AquariumPlacement.h"

#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/decorations/AquariumGreenery.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(AquariumPlacement);

void AquariumPlacement::Describe(Fields& fields) {
    fields("m_marker", m_marker);
    fields("m_type", m_type);
    fields("m_blockerVariation", m_blockerVariation);
    fields("m_sorting", m_sorting);
    fields("m_maxGrowHeight", m_maxGrowHeight);
    fields("m_greenery", m_greenery);
}

const std::string& AquariumPlacement::Id() const {
    // The name is read once and cached, so renaming the object after the first call does not
    // change the id.
    if (m_itemId.empty()) m_itemId = Name();
    return m_itemId;
}

void AquariumPlacement::Init(const AquariumSkin* skin) {
    // Has to come before NeedsBlocker, which says no while a decoration is present. With an old
    // one left in place, a locked slot would get no rock.
    ClearDecos();
    UpdateMarker(nullptr);
    SetSortingLayer(false);
    SetMarkerVisible(false);
    if (NeedsBlocker()) {
        const std::string variation = EnumName(m_blockerVariation);
        if (const Ref<SceneObject> blocker = Resources::Load<SceneObject>(RESOURCE_PREFIX + variation)) {
            InstantiateDeco(blocker, nullptr);
            // InstantiateDeco leaves m_currentDeco empty when the template has no decoration
            // component, hence the null test before the cast.
            const Ref<AquariumBlocker> rock =
                m_currentDeco ? Ref<AquariumBlocker>(dynamic_cast<AquariumBlocker*>(m_currentDeco.Get())) : nullptr;
            if (skin && rock && rock->BaseSprite() && skin->BlockerBase())
                rock->BaseSprite()->SetSprite(skin->BlockerBase());
            UpdateMarker(m_currentDeco);
        } else {
            Log::Error("Couldnt load resource for blocker{}", variation);
        }
        // The plants stay hidden for as long as the slot is locked; SequenceUnblock brings them
        // back.
        ShowGreenery(false);
    } else {
        ShowGreenery(true);
    }
    if (skin) SetSkin(skin);
    // The resting size that OnTapDown and OnTapUp work from.
    m_currentSize = Owner()->LocalScale();
}

Ref<AquariumDecorationBase> AquariumPlacement::InstantiateDeco(Ref<SceneObject> decoTemplate, OwnedItemPtr item) {
    if (!decoTemplate) return nullptr;
    // Made under the slot's parent, so the shrink in OnTapDown, which scales the slot's own
    // object, does not reach the decoration.
    const Ref<SceneObject> made = Instantiate(decoTemplate, Owner()->Parent());
    made->SetName(decoTemplate->Name());
    const Ref<AquariumDecorationBase> deco = made->GetComponent<AquariumDecorationBase>();
    if (!deco) {
        Log::Error("Decoration template {} has no AquariumDecorationBase", decoTemplate->Name());
        // Without the component the copy cannot be tracked by the slot, so it is removed instead
        // of being left in the section.
        Destroy(made);
        return nullptr;
    }
    // The decoration gets its item before PlaceDeco hands it a placement. A null item is normal
    // here: rocks and trophies have none.
    deco->Init(std::move(item), true, false);
    PlaceDeco(deco, true);
    return deco;
}

Ref<AquariumDecorationBase> AquariumPlacement::InstantiateDeco(OwnedItemPtr item) {
    if (!IsVacant()) Log::Error("Trying to place a deco onto an occupied placement.");
    if (!item) return nullptr;
    return InstantiateDeco(Resources::Load<SceneObject>(RESOURCE_PREFIX + item->ItemId), item);
}

Ref<AquariumDecorationBase> AquariumPlacement::InstantiateDecoNoItem(const std::string& decoId) {
    return InstantiateDeco(Resources::Load<SceneObject>(RESOURCE_PREFIX + decoId), nullptr);
}

void AquariumPlacement::PlaceDeco(Ref<AquariumDecorationBase> deco, bool alsoPosition) {
    // The marker is chosen from the argument because m_currentDeco still holds the previous value
    // at this point. Passing null empties the slot without destroying anything.
    UpdateMarker(deco);
    m_currentDeco = deco;
    if (deco) deco->SetCurrentPlacement(this, alsoPosition);
}

Ref<AquariumDecorationBase> AquariumPlacement::GrabDeco() {
    if (!m_currentDeco) {
        Log::Error("GrabDeco calling on placement with null m_currentDeco");
        return nullptr;
    }
    const Ref<AquariumDecorationBase> deco = m_currentDeco;
    // The slot lets go first, so it already counts as vacant when the decoration is told about the
    // grab. The local reference is what gets returned.
    m_currentDeco = nullptr;
    deco->SetCurrentPlacement(nullptr, false);
    deco->GrabDeco();
    return deco;
}

void AquariumPlacement::ClearDecos() {
    if (m_currentDeco) DestroyImmediate(m_currentDeco->Owner());
    m_currentDeco = nullptr;
}

std::string AquariumPlacement::GetCurrentDecoId() const {
    if (m_currentDeco && !m_currentDeco->IsBlocker() && m_currentDeco->Item()) return m_currentDeco->Item()->ItemId;
    return {};
}

// A decoration that has lost its placement also counts as vacant, so the slot can be free while
// m_currentDeco is still set.
bool AquariumPlacement::IsVacant() const { return !m_currentDeco || !m_currentDeco->CurrentPlacement(); }

bool AquariumPlacement::IsBlocked() const { return m_currentDeco && m_currentDeco->IsBlocker(); }

bool AquariumPlacement::NeedsBlocker() const {
    // Only an empty LARGE slot can be locked; the type test comes first, so other slots never ask
    // the inventory.
    if (m_type != AquariumPlacementType::LARGE || m_currentDeco) return false;
    const Ref<InventoryPelluna> inventory = Game::Instance() ? Game::Inventory() : nullptr;
    // With no inventory to ask, the slot is treated as open and gets no rock.
    return inventory && !inventory->IsUnlocked(Id());
}

void AquariumPlacement::SetMarkerVisible(bool visible) {
    if (m_marker) m_marker->Owner()->SetActive(visible && !IsLeaguePlacement());
}

void AquariumPlacement::UpdateMarker(Ref<AquariumDecorationBase> deco) {
    if (!m_marker) return;
    const Ref<Aquarium> aquarium = GetComponentInParent<Aquarium>();
    if (!aquarium) return;
    if (deco && deco->IsBlocker()) {
        m_marker->SetSprite(aquarium->SpriteBlockerIcon());
        m_marker->SetSortingOrder(3);
    } else {
        m_marker->SetSprite(m_type == AquariumPlacementType::LARGE ? aquarium->SpritePlacementRare()
                                                                   : aquarium->SpritePlacement());
        m_marker->SetSortingOrder(2);
    }
}

void AquariumPlacement::SetSortingLayer(bool isBlocker) {
    if (!m_marker) return;
    m_marker->SetSortingLayerName("AquariumFront2");
    if (!IsLeaguePlacement()) m_marker->SetSortingOrder(isBlocker ? 3 : 2);
}

void AquariumPlacement::SetSkin(const AquariumSkin* skin) {
    if (!skin) return;
    for (const Ref<AquariumGreenery>& greenery : m_greenery) {
        if (!greenery) {
            Log::Error("Greenery missing on: {} in section {}.", Name(),
                       Owner()->Parent() ? Owner()->Parent()->Name() : "");
            continue;
        }
        greenery->SetSkin(*skin, false);
    }
    if (IsBlocked()) {
        // The rock keeps its present sprite when the skin offers no blocker base.
        if (auto* rock = dynamic_cast<AquariumBlocker*>(m_currentDeco.Get());
            rock && rock->BaseSprite() && skin->BlockerBase()) {
            rock->BaseSprite()->SetSprite(skin->BlockerBase());
        }
    }
}

void AquariumPlacement::ShowGreenery(bool show) {
    for (const Ref<AquariumGreenery>& greenery : m_greenery) {
        if (greenery) greenery->Owner()->SetActive(show);
    }
}

// Scales from the stored size, not the current one, so two presses in a row give 0.95 both times
// and not 0.9025.
void AquariumPlacement::OnTapDown() { Owner()->SetLocalScale(m_currentSize * 0.95f); }

void AquariumPlacement::OnTapUp() { Owner()->SetLocalScale(m_currentSize); }

void AquariumPlacement::Unblock() {
    // Set before the sequence starts, so a caller that asks right after Unblock already gets true.
    m_isUnblockingInProgress = true;
    SetMarkerVisible(false);
    StartSequence(SequenceUnblock());
}

Vec2 AquariumPlacement::CameraPositionOnto(Vec2 slot) {
    if (!Game::Instance() || !Game::Aquarium() || !Game::Camera()) return slot;
    // As near the slot as the camera can look without showing past the tank's ends.
    const Rect bounds = Game::Aquarium()->GetBounds();
    // The view reaches half its size to each side of the camera, so the camera must stay that far
    // from the tank's ends.
    const Vec2 half = Game::Camera()->GetWorldSize() * 0.5f;
    const auto within = [](float value, float low, float high) {
        // For a tank from 0 to 10 and a view 4 wide, the limits are 2 and 8, so a slot at 1 puts
        // the camera at 2. A view 12 wide gives limits of 6 and 4, which std::clamp does not
        // allow, so the camera takes the middle, 5.
        return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
    };
    return {within(slot.x, bounds.x + half.x, bounds.x + bounds.width - half.x),
            within(slot.y, bounds.y + half.y, bounds.y + bounds.height - half.y)};
}

Sequence AquariumPlacement::SequenceUnblock() {
    const Ref<GameStateHome> home = Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    if (home) {
        // The counters finish paying for the slot before the camera goes to it.
        while (home->UiHome() && home->UiHome()->IsTallying()) co_await NextFrame();
        home->SetCameraTarget(CameraPositionOnto(Position()), true);
    }
    co_await Seconds(0.5f);
    Sound::Play("rockDelete", 1.2f);
    // Tested after the waits, since the slot may have changed meanwhile. Without a rock the
    // sequence skips ahead to the plants.
    if (IsBlocked()) {
        const Ref<SceneObject> rock = m_currentDeco->Owner();
        if (Game::Instance() && Game::Particles())
            Game::Particles()->Spawn("aquariumUnblock", rock->Position(), rock->Rotation());
        const Ref<SceneObject> body = rock->ChildCount() > 0 ? rock->GetChild(0) : nullptr;
        if (body) Tween::Scale(body, Vec3(1.4f, 1.4f, 1), 1.5f).Ease(EaseType::OUT_QUAD);
        // As long as the swelling tween above, so the shake and the vibration come when the rock
        // reaches full size.
        co_await Seconds(1.5f);
        if (Game::Instance()) {
            if (Game::Camera()) Game::Camera()->DoCameraShake(0.2f, 0.04f, 0.6f);
            Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::HEAVY);
        }
        if (home) home->ScatterFish();
        if (body) body->SetLocalScale(1);
    }
    ClearDecos();
    UpdateMarker(nullptr);
    if (!m_greenery.empty()) {
        co_await Seconds(0.8f);
        for (const Ref<AquariumGreenery>& greenery : m_greenery) {
            if (!greenery) continue;
            const Ref<SceneObject> plant = greenery->Owner();
            // Read before the scale is zeroed, as it is the size the plant grows back to.
            // ShowGreenery only switches plants off, so the size is still intact here.
            const Vec3 scale = plant->LocalScale();
            plant->SetLocalScale(0);
            plant->SetActive(true);
            Tween::Scale(plant, scale, 0.4f).Ease(EaseType::OUT_BACK);
            Sound::Play("decoLargeRemove", 0.6f);
            if (Game::Instance() && Game::Particles()) Game::Particles()->Spawn("decoPlaceLarge", plant->Position());
            // Shorter than the 0.4 second growth, so neighbouring plants overlap as they pop up.
            co_await Seconds(0.1f);
        }
    }
    // Together with the 0.1 seconds after the last plant this makes 0.4, the length of its growth,
    // so the flag drops once that plant is fully grown.
    co_await Seconds(0.3f);
    m_isUnblockingInProgress = false;
}
