// The home's input: touches, drags and taps in the aquarium, and what each kind of thing does when it is tapped.
#include <typeinfo>

#include "aquarium/Aquarium.h"
#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/decorations/AquariumAsteroid.h"
#include "aquarium/decorations/AquariumCeiling.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/visitors/Monkey.h"
#include "aquarium/visitors/Nimbrel.h"
#include "aquarium/volcano/UIPrizeOrb.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "foundation/input/InputControl.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ICameraTrackable.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "level/entities/LevelEntPickup.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/MinigameTappable.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogSetup.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishInterfaces.h"
#include "world/fluid/Fluid.h"
#include "world/particles/ParticleManager.h"

namespace {
/// World units a finger may wander before a press counts as a drag.
constexpr float MOVED_DISTANCE = 0.2f;
/// How much of the new drag the drift velocity takes each step.
constexpr float DRAG_LERP = 0.4f;

// Climbs from the given object through its parents, so a collider on a child object answers for a
// tappable further up. The nearest object wins, and on one object the first matching component.
// The result is null when nothing up to the root takes taps.
IAquariumTappable* TappableOf(SceneObject* object) {
    for (; object; object = object->Parent().Get()) {
        for (const std::unique_ptr<Component>& component : object->Components()) {
            if (auto* tappable = dynamic_cast<IAquariumTappable*>(component.get())) return tappable;
        }
    }
    return nullptr;
}

template <class T>
bool IsExactly(const IAquariumTappable& tappable) {
    // Through a reference, typeid gives the runtime type, so a class derived from T fails here
    // although a dynamic_cast to T would accept it. Where this returns true, a dynamic_cast to T
    // cannot fail, which is why callers use its result unchecked.
    return typeid(tappable) == typeid(T);
}
}  // namespace

Vec2 GameStateHome::ScreenToWorld(Vec2 screenPos) const { return Game::Camera()->GetWorldPosFromScreen(screenPos); }

// Asks physics once for everything under the finger, then sorts the hits by the order of the
// caller's layers, so the order of that list is the tap priority. With layers {A, B} and hits b1,
// a1, b2 the results are a1, b1, b2 and the count is 3. A tappable with two colliders under the
// finger is listed twice.
int GameStateHome::TapTest(Vec2 worldPos, const std::vector<Layers::LayerIds>& layers,
                           std::array<IAquariumTappable*, NUM_TAP_RESULTS>& results) {
    // Slots past the returned count stay null, also when no layer was asked for.
    results.fill(nullptr);
    if (layers.empty()) return 0;
    std::array<Ref<Collider2D>, NUM_TAP_RESULTS> found;
    const int n = Physics::OverlapCircle(worldPos, TAP_RADIUS, found, Layers::GetMask(std::span(layers)));
    int count = 0;
    for (const Layers::LayerIds layer : layers) {
        for (int i = 0; i < n && count < NUM_TAP_RESULTS; ++i) {
            const Ref<Collider2D>& collider = found[static_cast<size_t>(i)];
            // The layer compared is that of the object carrying the collider, not that of the
            // parent on which the tappable may be found.
            if (!collider || collider->Owner()->Layer() != Layers::ToInt(layer)) continue;
            if (IAquariumTappable* tappable = TappableOf(collider->Owner()))
                results[static_cast<size_t>(count++)] = tappable;
        }
    }
    return count;
}

IAquariumTappable* GameStateHome::TapTest(Vec2 worldPos, const std::vector<Layers::LayerIds>& layers) {
    std::array<IAquariumTappable*, NUM_TAP_RESULTS> results{};
    // The first result belongs to the earliest listed layer that was hit. Callers must expect null
    // over open water.
    return TapTest(worldPos, layers, results) > 0 ? results[0] : nullptr;
}

void GameStateHome::InputOnDown(Vec2 screenPos) {
    // Kept in world units: drags measure their distance from this point, and a grabbed decoration
    // takes its offset from it.
    m_tapDownPos = ScreenToWorld(screenPos);
    m_touchMoved = false;
    m_tapDownTookPickup = false;
    const std::string& s = m_state.State();
    // A touch on a hint's words, in normal play or wherever any tap puts the hint away, is the hint's alone: it must
    // not also go on to what lies behind the bubble. Beside a hint that leaves the screen live, the touch reaches the
    // aquarium as well, so that a tap on what the hint speaks of does it; under the darkness nothing of the aquarium
    // takes a touch anyway.
    const Ref<UIHint> hint = m_uiHome ? m_uiHome->ShowingHint() : nullptr;
    // Remembered for InputOnTapped, which drops the tap if this is set. If the UI reports a hint
    // but the home has none to ask for its bubble, the whole screen counts as the hint's in normal
    // play.
    m_tapDownOnHint = Game::Ui() && Game::Ui()->ShowingHint() &&
                      (s == HomeState::NORMAL || (hint && hint->TapToContinue())) &&
                      (!hint || hint->BubbleContains(screenPos));
    if (s == HomeState::NORMAL) {
        // TapTest may return null, and a dynamic_cast of null is null, so open water and other
        // things fall through. The pressed rock is let go again in InputOnUp.
        if (auto* rock = dynamic_cast<AquariumBlocker*>(TapTest(m_tapDownPos, m_tappableCollisionMaskNormal))) {
            OnBlockerTapDown(rock->CurrentPlacement());
        }
        // A press on a button is the button's: a shell or gem drifting behind it is not taken as well.
        std::array<IAquariumTappable*, NUM_TAP_RESULTS> results{};
        // The count is tested before results[0] is dereferenced, since that slot is null when
        // nothing was hit.
        if (!Game::InputControl().IsInputOverUI() &&
            TapTest(m_tapDownPos, m_tappableCollisionMaskNormal, results) > 0 &&
            IsExactly<LevelEntPickup>(*results[0])) {
            // The two flags end at different times. m_swipingShells makes the rest of this drag
            // collect pickups and is cleared as the finger lifts; m_tapDownTookPickup lasts until
            // the next press, so that the tap which ends this touch can still be ignored.
            m_swipingShells = m_tapDownTookPickup = true;
            dynamic_cast<LevelEntPickup*>(results[0])->Collect();
        }
    } else if (s == HomeState::EDIT) {
        if (!m_selectedDeco) {
            auto* deco = dynamic_cast<AquariumDecorationBase*>(TapTest(m_tapDownPos, m_tappableCollisionMaskEdit));
            // The decoration is merely a candidate here. InputOnDragged picks it up once the
            // finger has rested on it for longer than DECO_GRAB_DELAY.
            if (deco && !deco->IsBlocker()) m_targetGrabDeco = deco;
        }
        m_targetGrabDecoTimer = 0;
    } else if (s == HomeState::MINIGAME) {
        // A game's other pieces share its layer, so the first part that takes taps is the one pressed.
        std::array<IAquariumTappable*, NUM_TAP_RESULTS> parts{};
        // Stops after the first MinigameTappable, so that one press taps one part even where
        // several overlap.
        const int n = TapTest(m_tapDownPos, m_tappableCollisionMaskMinigame, parts);
        for (int i = 0; i < n; ++i) {
            if (auto* part = dynamic_cast<MinigameTappable*>(parts[static_cast<size_t>(i)])) {
                part->Tap();
                break;
            }
        }
    }
}

// Sorts a moving finger into one of four uses: carrying the held decoration, waiting out a long
// press on one, sweeping up pickups, or scrolling the camera. The first three come before the
// scroll, and carrying and sweeping return without moving the view.
void GameStateHome::InputOnDragged(Vec2 delta, Vec2 screenPos) {
    const Vec2 world = ScreenToWorld(screenPos);
    // The distance is the straight line from where the finger came down, not the path it has
    // travelled. Once past 0.2 the touch stays a drag until the next press, even if the finger
    // comes back.
    if (glm::distance(world, m_tapDownPos) > MOVED_DISTANCE) {
        if (m_state.State() == HomeState::EDIT && m_uiHome) m_uiHome->HideDecoCard(false);
        if (m_state.State() == HomeState::FISH_SELECT && m_uiHome && !Game::InputControl().IsInputOverUI())
            m_uiHome->HideFishCard(false);
        m_touchMoved = true;
    }
    const std::string& s = m_state.State();
    const bool normalOrEdit = s == HomeState::NORMAL || s == HomeState::EDIT;
    // A decoration taken out of the panel goes on with the finger into the world, over the panel too.
    const bool holding = s == HomeState::EDIT && m_selectedDeco;
    // Outside normal play and edit mode a drag does nothing here. A transition stops it too,
    // except in edit mode, and so does a finger over the UI, except while a decoration is held.
    if (!normalOrEdit || (IsInTransition() && s != HomeState::EDIT) ||
        (!holding && Game::InputControl().IsInputOverUI()))
        return;
    if (holding) {
        DragHeldDecoration(world);
        return;
    }
    // The long press. Time is added while the finger stays over the same decoration, and in
    // unscaled seconds, so slowed game time does not lengthen the wait. Until the delay has passed
    // the code runs on to the scrolling below.
    if (s == HomeState::EDIT && m_targetGrabDeco && !m_touchMoved) {
        auto* under = dynamic_cast<AquariumDecorationBase*>(TapTest(world, m_tappableCollisionMaskEdit));
        // League pieces are turned away here, not at the press, so one can be the candidate but is
        // dropped at the first drag step.
        if (under && under == m_targetGrabDeco.Get() && !under->IsBlocker() && !under->IsLeaguePiece()) {
            m_targetGrabDecoTimer += Time::UnscaledDelta();
            if (m_targetGrabDecoTimer > DECO_GRAB_DELAY) {
                // Grabbed from where the finger came down rather than from where it is now, so the
                // small wander during the wait is not lost from the offset.
                GrabDecoration(m_targetGrabDeco, m_tapDownPos);
                return;
            }
        } else {
            ClearTargetDecoGrab();
        }
    } else {
        // A finger that has moved has given up the long press. The candidate is forgotten, so
        // stopping again does not pick the decoration up; that takes a new press.
        ClearTargetDecoGrab();
        if (m_swipingShells) {
            IAquariumTappable* under = TapTest(world, m_tappableCollisionMaskNormal);
            // A sweep takes the pickup on top under the finger at each drag step, and the return
            // below keeps the camera still meanwhile.
            if (under && IsExactly<LevelEntPickup>(*under)) dynamic_cast<LevelEntPickup*>(under)->Collect();
            return;
        }
    }
    if (m_aquarium) m_aquarium->HideDecoSelector(false);
    // The camera goes against the finger so that the water seems to follow it, hence the minus
    // sign. Smoothing takes in 0.4 of the new value: from rest, a steady drag of 1 unit a step
    // gives -0.4, then -0.64, closing in on -1.
    const Vec2 worldDelta = Game::Camera()->GetWorldPosFromScreenRelative(delta);
    Game::Camera()->SetCameraDamp(0.01f);
    m_cameraDragVelocity = glm::mix(m_cameraDragVelocity, -worldDelta, DRAG_LERP);
}

// Lets go of whatever the press had hold of. The flags InputOnTapped reads are left alone, so that
// method works whether it runs before or after this one.
void GameStateHome::InputOnUp(Vec2) {
    OnBlockerTapUp();
    m_swipingShells = false;
    if (m_state.State() == HomeState::EDIT) DropDecoration();
}

// Moving decorations in edit mode.

void GameStateHome::ClearTargetDecoGrab() {
    m_targetGrabDeco = nullptr;
    m_targetGrabDecoTimer = 0;
}

void GameStateHome::GrabDecoration(Ref<AquariumDecorationBase> deco, Vec2 grabPos) {
    m_targetGrabDecoTimer = 0;
    // Nothing to do for null, for a decoration already held, or for the one already selected;
    // grabbing twice would reset the offset and the placements remembered for it.
    if (!deco || deco->IsHeld() || m_selectedDeco == deco) return;
    m_selectedDeco = deco;
    // Keeps the piece from jumping to the fingertip. A decoration at (5, 2) pressed at (4.5, 2.5)
    // gives (0.5, -0.5), so with the finger at (6, 3) it is wanted at (6.5, 2.5).
    m_currentDecoGrabOffsetToDeco = deco->Owner()->Position2D() - grabPos;
    // A blocker becomes the selection without any placement being noted for it, and DropDecoration
    // then just clears it.
    if (deco->IsBlocker()) return;
    m_selectedDecoLastPlacement = deco->CurrentPlacement();
    // A piece lifted from a placement starts out snapped to it, so nothing changes until it is
    // dragged clear. One with no placement starts free, with a null snap.
    m_selectedDecoSnap = deco->CurrentPlacement();
    if (m_selectedDecoSnap) m_selectedDecoSnap->GrabDeco();
    if (m_state.State() == HomeState::EDIT) m_aquarium->UpdatePlacementVisuals(true, m_selectedDecoSnap);
}

// Hides the decoration whose place the held one is about to take, without removing it. It comes
// back if the finger moves on, and is removed for good in DropDecoration. One is remembered at a
// time, so an earlier one must be returned first or it would stay hidden.
void GameStateHome::ReplaceDeco(Ref<AquariumDecorationBase> deco) {
    m_replacedDeco = deco;
    if (deco) deco->Owner()->SetActive(false);
}

void GameStateHome::ReturnReplacedDeco() {
    // Harmless to call when nothing was replaced, as DragHeldDecoration does at each step away
    // from a placement.
    if (m_replacedDeco) m_replacedDeco->Owner()->SetActive(true);
    m_replacedDeco = nullptr;
}

// One step of carrying the held decoration. It either sits on a placement in reach or floats with
// the finger, and m_selectedDecoSnap tells which: set while snapped, null while free. Sounds,
// particles and the hiding of a replaced piece happen on the change between the two, not at each
// step.
void GameStateHome::DragHeldDecoration(Vec2 fingerWorld) {
    const Ref<AquariumDecorationBase> held = m_selectedDeco;
    // Where the decoration would be if it floated freely. The search for a placement starts from
    // this point, not from the fingertip.
    const Vec2 p = fingerWorld + m_currentDecoGrabOffsetToDeco;
    const Ref<AquariumPlacement> nearest = m_aquarium->GetNearestPlacement(p, held, 1.5f, true);
    float edgeMargin = 4;
    const float dt = Time::Delta();
    // The placement just left is passed over for a while, or the piece would snap straight back as
    // it is pulled away. Reaching a different placement lifts that block at once.
    if (nearest && nearest != m_grabbedDecoPrevPlacement) {
        m_grabbedDecoPrevPlacement = nullptr;
        if (nearest != m_selectedDecoSnap) {
            m_aquariumChanged = true;
            // Must come before ReplaceDeco, which overwrites the one remembered piece: sliding
            // from one occupied placement to the next has to show the first occupant again.
            ReturnReplacedDeco();
            // The test against held keeps the piece from being hidden as its own replacement when
            // the placement still names it.
            if (const Ref<AquariumDecorationBase> there = nearest->GetDeco(); there && there != held)
                ReplaceDeco(there);
            const bool large = nearest->GetPlacementType() == AquariumPlacementType::LARGE;
            const Vec3 at = nearest->Owner()->Position();
            if (Game::Particles())
                Game::Particles()->Spawn(large ? "decoPlaceLarge" : "decoPlaceSmall", at, nearest->Owner()->Rotation());
            Sound::Play(large ? "decoLargePlace" : "decoSmallPlace");
            // Going straight from one placement to another skips the free branch below, so the
            // piece is told here that it has left the old one.
            if (m_selectedDecoSnap) held->PulledOffPlacement();
            // On the placement, still in the finger: it is set down only when the finger lifts.
            held->Owner()->SetPosition(at);
            held->Owner()->SetRotation(nearest->Owner()->Rotation());
            m_selectedDecoSnap = nearest;
            m_aquarium->UpdatePlacementVisuals(true, nearest);
            // Drops the offset from the first grab, so that when the piece comes free again it
            // hangs at the standard distance from the finger.
            m_currentDecoGrabOffsetToDeco = m_decoGrabOffset;
        }
        edgeMargin = 2;
    } else {
        // Counted down before a fresh pull sets it to 1 further down, so a placement just left is
        // blocked for a full second of unscaled time. The countdown runs only in this branch.
        m_decoPrevPlacementBlockDelay -= Time::UnscaledDelta();
        if (m_decoPrevPlacementBlockDelay < 0) m_grabbedDecoPrevPlacement = nullptr;
        ReturnReplacedDeco();
        // True just for the step in which the piece comes free, as the snap is cleared at the end
        // of the block.
        if (m_selectedDecoSnap) {
            m_grabbedDecoPrevPlacement = m_selectedDecoSnap;
            m_decoPrevPlacementBlockDelay = 1;
            m_aquarium->UpdatePlacementVisuals(true, nullptr);
            held->Owner()->SetParent(m_aquarium->Owner(), true);
            held->PulledOffPlacement();
            // Holds off the edge scrolling at the end of this method for a moment, so pulling a
            // piece loose near the edge does not send the view moving at once.
            m_editNoScrollTime = Time::Now() + EDIT_POST_GRAB_NO_SCROLL_TIME;
            const bool large = held->IsLarge();
            if (Game::Particles())
                Game::Particles()->Spawn(large ? "decoDisappearLarge" : "decoDisappearSmall",
                                         held->Owner()->Position());
            Sound::Play(large ? "decoLargeRemove" : "decoSmallRemove");
            m_selectedDecoSnap = nullptr;
        }
        held->Owner()->SetPosition(Vec3(p, 0));
        // Eases the offset towards the standard one at the same pace whatever the frame rate. At
        // 60 frames a second each step closes 15% of the gap; at 30 it closes 1 - 0.85², about
        // 28%, which equals two of the shorter steps.
        const float damp = 1 - std::pow(0.85f, 60 * dt);
        m_currentDecoGrabOffsetToDeco += (m_decoGrabOffset - m_currentDecoGrabOffsetToDeco) * damp;
    }
    m_aquarium->ShowDecoSelector(held->PlacementType(), 0.3f);
    m_aquarium->MoveDecoSelector(held->Owner());

    // Near an edge of the view the camera follows, the harder the deeper the decoration is in the band.
    const Ref<GameCamera> camera = Game::Camera();
    // The signed distance from the middle of the view gives the direction, and the depth in the
    // band gives the strength. With a half width of 10 and a margin of 4 the band starts at 6: at
    // 7 the target moves 1.5 * 7 * 1 = 10.5 units a second, at 8 it moves 24, and at -8 it moves
    // 24 the other way. A snapped piece has a margin of 2, so its band is thinner.
    const float d = held->Owner()->Position().x - camera->Position().x;
    const float h = camera->GetWorldSize().x / 2;
    if (std::abs(d) > h - edgeMargin && Time::Now() > m_editNoScrollTime && m_cameraTarget)
        m_cameraTarget->SetPositionX(m_cameraTarget->Position().x + dt * 1.5f * d * (std::abs(d) - (h - edgeMargin)));
}

// Settles the held decoration where it is. On a placement it is set down and whatever it replaced
// is removed; anywhere else it leaves the aquarium and the replaced piece returns. Does nothing
// with empty hands, so InputOnUp can call it at each lift in edit mode.
void GameStateHome::DropDecoration() {
    const Ref<AquariumDecorationBase> held = m_selectedDeco;
    if (!held) return;
    if (!held->IsBlocker()) {
        m_aquariumChanged = true;
        const bool large = held->IsLarge();
        if (m_selectedDecoSnap) {
            m_selectedDecoSnap->PlaceDeco(held, true);
            if (held->Item()) held->Item()->Acknowledge(AcknowledgeLevel::USED);
            // Only now is the replacement final. Clearing the reference keeps a later
            // ReturnReplacedDeco from bringing back a removed piece.
            if (m_replacedDeco) {
                m_aquarium->RemoveDeco(m_replacedDeco);
                m_replacedDeco = nullptr;
            }
            OnboardingManagerPelluna& onboarding = Game::Onboarding();
            // The lesson ends when as many decorations are placed as the player started with, or
            // sooner if no owned one has room left. Without the second case a full aquarium could
            // never finish it.
            if (onboarding.ShouldTrigger("decoPanelAvailable") &&
                (m_aquarium->GetNumDecosPlaced() >= Game::Inventory()->GetNumStartingDecos() ||
                 !m_aquarium->HasRoomForOwnedDeco())) {
                // The old hints go before "decoBack" is shown, as hiding them afterwards would
                // take the new one away too.
                if (m_uiHome) m_uiHome->HideAllHints();
                onboarding.AcknowledgePoint("decoPanelAvailable");
                if (m_uiHome) m_uiHome->ShowHint("decoBack");
            }
            large ? Sound::Play("decoPop", 1.0f, 1.0f) : Sound::Play("decoPop", 0.8f, 1.5f);
        } else {
            ReturnReplacedDeco();
            if (Game::Particles())
                Game::Particles()->Spawn(large ? "decoDisappearLarge" : "decoDisappearSmall",
                                         held->Owner()->Position());
            Sound::Play(large ? "smallSplash" : "dropQuiet");
            Logging::LogIfDebug("Dropping back in self");
            m_aquarium->RemoveDeco(held);
        }
        m_aquarium->HideDecoSelector(true);
        // The snap still tells how the drop ended, which is why it is cleared further down and not
        // where the piece was placed.
        if (m_selectedDecoSnap) {
            if (m_uiHome) m_uiHome->UpdateDecoPanel(m_currentDecoSetItems, m_aquarium, false);
            // With the last of this page in and the lesson still due, its hint turns to the next page.
            if (m_uiHome && m_uiHome->IsHintShowing("decoDrag") && m_uiHome->CollectionPanel())
                m_uiHome->CollectionPanel()->CheckDecoHints();
        } else if (held->Item()) {
            // The piece went back among the unplaced ones, so the panel turns to the set it
            // belongs to, with this item marked as the one to highlight.
            m_highlightItem = held->Item();
            SetUpSelectedSet(Game::Inventory()->GetItemSet(held->Item()->ItemClass,
                                                           ItemExtensions::GetSetId(held->Item()->GetCatalogItem())));
        }
        m_selectedDecoLastPlacement = nullptr;
        m_selectedDecoSnap = nullptr;
        m_aquarium->UpdatePlacementVisuals(true, nullptr);
    }
    // Cleared for blockers too, otherwise the next press in edit mode would find a piece still in
    // hand.
    m_selectedDeco = nullptr;
}

// Sends a finished tap to whatever lies under it, according to the state of the home. A tap on
// something ends there, even if that thing does not react; the handling of open water at the end
// runs when nothing tappable was hit.
void GameStateHome::InputOnTapped(Vec2 screenPos) {
    // A lesson of free play that a stray tap leaves pointing, as one too many at the end of the clam's words, goes with
    // a tap on its own words.
    if (m_tapDownOnHint && m_state.State() == HomeState::NORMAL && m_uiHome) {
        const Ref<UIHint> lesson = m_uiHome->ShowingHint();
        // Hints that close on any tap are left out here. The bubble is tested again because the
        // finger may have come down on it and lifted beside it.
        if (lesson && !lesson->TapToContinue() && lesson->BubbleContains(screenPos)) m_uiHome->HideAllHints();
    }
    if (Game::InputControl().IsInputOverUI() || IsInTransition() || (m_uiHome && m_uiHome->IsSwappingMission())) return;
    const Vec2 world = ScreenToWorld(screenPos);
    const std::string& s = m_state.State();
    // A press that took a pickup has done its work: what lay behind the pickup is not tapped as well.
    if (m_tapDownOnHint || m_tapDownTookPickup) return;
    std::array<IAquariumTappable*, NUM_TAP_RESULTS> results{};
    // Edit mode has its own layers; the other states share those of normal play.
    const int n =
        TapTest(world, s == HomeState::EDIT ? m_tappableCollisionMaskEdit : m_tappableCollisionMaskNormal, results);
    if (n > 0) {
        IAquariumTappable& first = *results[0];
        // Pickups are taken as the finger comes down.
        if (IsExactly<LevelEntPickup>(first)) return;
        // Handled before the states are told apart, so a plain AquariumTappable on top answers in
        // any of them.
        if (IsExactly<AquariumTappable>(first)) {
            dynamic_cast<AquariumTappable&>(first).OnTap();
            return;
        }
        if (s == HomeState::EDIT) {
            // Something that has nothing to do here, such as the clam, stands beside the card as open water does:
            // a tap on it puts the card away.
            if (!ApplyTapEdit(first) && m_uiHome) m_uiHome->HideDecoCard(false);
        } else if (s == HomeState::CLEAR_BLOCKER) {
            ApplyTapClearBlocker(first);
        } else if (s == HomeState::EVOLVE) {
            if (const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco()) card->HideCard();
        } else if (s == HomeState::EVENT_MACHINE) {
            ApplyTapEventMachine(first);
        } else if (s == HomeState::NORMAL) {
            // Tries the hits in layer order until one uses the tap up. A false from ApplyTapNormal
            // lets it through to the next, as with an asteroid that spins while the thing behind
            // it is tapped as well.
            for (int i = 0; i < n; ++i) {
                if (ApplyTapNormal(*results[static_cast<size_t>(i)], world)) break;
            }
        } else if (s == HomeState::PRIZEMACHINE && IsExactly<UIPrizeOrb>(*results[0])) {
            dynamic_cast<UIPrizeOrb*>(results[0])->Tap();
            SetHomeState(HomeState::PRIZEMACHINE_OPEN);
        } else if (s == HomeState::FISH_SELECT && IsExactly<Fish>(*results[0])) {
            ApplyTapFishSelect(*dynamic_cast<Fish*>(results[0]));
        }
        return;
    }
    if (s == HomeState::NORMAL) NotifyAquariumEvent(AquariumEventType::TAP_EMPTY, world);
    if (s == HomeState::EDIT && m_uiHome) m_uiHome->HideDecoCard(false);
    if (s == HomeState::FISH_SELECT && m_uiHome) m_uiHome->HideFishCard(false);
    // Open water leaves the clearing of rocks, but not while one is breaking.
    if (s == HomeState::CLEAR_BLOCKER &&
        !(m_lastUnblockedPlacement && m_lastUnblockedPlacement->IsUnblockingInProgress())) {
        UIToPreviousState();
    }
    if (!IsFullScreenCollection(s) && s != HomeState::MINIGAME) DoEmptyTapParticle(world);
}

// Returns true when the tap is used up and false when it should go on to the next hit. The types
// are compared exactly, so at most one branch matches and their order does not matter; a type not
// named here, even one derived from a named type, ends in the final false.
bool GameStateHome::ApplyTapNormal(IAquariumTappable& tappable, Vec2 worldPos) {
    if (IsExactly<AquariumClam>(tappable)) {
        auto& clam = dynamic_cast<AquariumClam&>(tappable);
        if (Game::Orientation().IsInLandscapeMode()) {
            clam.ReactNotReady();
        } else {
            AttemptClamOpen(clam);
        }
        // Comes after the attempt to open the clam, so if that has moved the home out of NORMAL,
        // no event is sent.
        NotifyAquariumEvent(AquariumEventType::TAP_CLAM, worldPos);
        return true;
    }
    if (IsExactly<Fish>(tappable)) {
        auto* fish = dynamic_cast<Fish*>(&tappable);
        SelectFish(fish, true);
        // The badge alone would leave a new player guessing what it asks.
        if (m_uiHome) m_uiHome->ShowFishMission(fish);
        return true;
    }
    if (IsExactly<AquariumDecorationBase>(tappable)) {
        dynamic_cast<AquariumDecorationBase&>(tappable).TapDeco(worldPos);
        return true;
    }
    // Reached when something else lay on top and let the tap through, since InputOnTapped deals
    // with a topmost one itself.
    if (IsExactly<AquariumTappable>(tappable)) {
        dynamic_cast<AquariumTappable&>(tappable).OnTap();
        return true;
    }
    if (IsExactly<AquariumAsteroid>(tappable)) {
        dynamic_cast<AquariumAsteroid&>(tappable).Spin(worldPos);
        DoTerrainTap(worldPos);
        return false;
    }
    if (IsExactly<AquariumSection>(tappable)) {
        DoTerrainTap(worldPos);
        bool isEvent = false;
        // A section is plain ground unless it holds a volcano. The ground effect has played either
        // way, and the machine opens in portrait and from normal play; otherwise the tap goes on.
        if (m_state.State() != HomeState::NORMAL || Game::Orientation().IsInLandscapeMode() ||
            !SectionHoldsVolcano(dynamic_cast<AquariumSection&>(tappable), isEvent)) {
            return false;
        }
        m_prizesAskedFor = !isEvent;
        SetHomeState(isEvent ? HomeState::EVENT_MACHINE : HomeState::PRIZEMACHINE_OPEN);
        return true;
    }
    if (IsExactly<UIPrizeOrb>(tappable)) {
        if (Game::Orientation().IsInLandscapeMode()) return false;
        UIPrizeOrb& orb = dynamic_cast<UIPrizeOrb&>(tappable);
        orb.Tap();
        // A prize over the event's volcano opens the event's machine.
        const Ref<::Volcano> volcano = orb.GetComponentInParent<::Volcano>();
        const LiveEventPelluna* events = Game::LiveEvents();
        // All of these must hold for the event's machine. An orb over the event's volcano once the
        // event is no longer active opens the ordinary prize machine instead.
        const bool isEvent = volcano && volcano->IsEventVolcano() && events && events->IsEventActive();
        m_prizesAskedFor = !isEvent;
        SetHomeState(isEvent ? HomeState::EVENT_MACHINE : HomeState::PRIZEMACHINE_OPEN);
        return true;
    }
    if (IsExactly<AquariumCeiling>(tappable)) {
        DoTerrainTap(worldPos);
        return true;
    }
    if (IsExactly<Monkey>(tappable) || IsExactly<Nimbrel>(tappable)) {
        if (Game::Orientation().IsInLandscapeMode()) return false;
        IsExactly<Monkey>(tappable) ? DoMonkeyTap() : DoNimbrelTap();
        return true;
    }
    if (IsExactly<AquariumHermee>(tappable)) {
        auto& hermee = dynamic_cast<AquariumHermee&>(tappable);
        if (Game::Orientation().IsInLandscapeMode()) {
            hermee.ReactNotReady();
            NotifyAquariumEvent(AquariumEventType::TAP_HERMEE, worldPos);
        } else {
            // Sent before the mailbox is tried, because NotifyAquariumEvent is silent once the
            // home has left NORMAL.
            NotifyAquariumEvent(AquariumEventType::TAP_HERMEE, worldPos);
            EnterMailbox();
        }
        return true;
    }
    if (IsExactly<AquariumBlocker>(tappable)) {
        const Ref<AquariumPlacement> placement = ClearablePlacement(tappable);
        // A rock whose placement is already unlocked does not stop the tap.
        if (!placement) return false;
        if (Game::Orientation().IsInLandscapeMode()) {
            dynamic_cast<AquariumBlocker&>(tappable).ShowRotateDevicePrompt();
        } else {
            SetHomeState(HomeState::CLEAR_BLOCKER);
            SelectBlocker(placement);
            // Ends the pressed look at once rather than waiting for the finger to lift; the later
            // call from InputOnUp then finds nothing to release.
            OnBlockerTapUp();
        }
        return true;
    }
    return false;
}

// The placement of a rock that can still be cleared. Null for anything that is not a rock, for a
// rock without a placement, and for a placement the inventory already counts as unlocked.
Ref<AquariumPlacement> GameStateHome::ClearablePlacement(const IAquariumTappable& tappable) {
    const auto* rock = dynamic_cast<const AquariumBlocker*>(&tappable);
    const Ref<AquariumPlacement> placement = rock ? rock->CurrentPlacement() : nullptr;
    if (!placement || Game::Inventory()->IsUnlocked(placement->Id())) return nullptr;
    return placement;
}

// Returns whether the tap meant something in edit mode; on false the caller puts the decoration
// card away. A rock still to be cleared leads over to CLEAR_BLOCKER, and a decoration with an item
// shows its details.
bool GameStateHome::ApplyTapEdit(IAquariumTappable& tappable) {
    if (m_uiHome && m_uiHome->IsHintShowing("decoDrag")) return false;
    if (const Ref<AquariumPlacement> placement = ClearablePlacement(tappable)) {
        SetHomeState(HomeState::CLEAR_BLOCKER);
        SelectBlocker(placement);
        if (m_uiHome) m_uiHome->HideHint("decoLarge");
        return true;
    }
    auto* deco = dynamic_cast<AquariumDecorationBase*>(&tappable);
    if (!deco || deco->IsBlocker() || !deco->Item() || !m_uiHome) return false;
    // While the panel is sliding the card is left as it is, but the tap still counts as handled,
    // so the card is not hidden.
    if (!m_uiHome->LowerSlidingPanel().IsTransitioning()) m_uiHome->SetDecoPanelInfo(deco->Item());
    return true;
}

void GameStateHome::ApplyTapClearBlocker(IAquariumTappable& tappable) {
    // While a rock is breaking, taps wait for it.
    if (m_lastUnblockedPlacement) return;
    // Another rock that can be cleared becomes the selected one, and one already unlocked is
    // ignored. A tap on anything else leaves this state.
    if (dynamic_cast<AquariumBlocker*>(&tappable)) {
        if (const Ref<AquariumPlacement> placement = ClearablePlacement(tappable)) SelectBlocker(placement);
        return;
    }
    UIToPreviousState();
}

void GameStateHome::ApplyTapEventMachine(IAquariumTappable& tappable) {
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    const ClamChallengeManager::ClamChallenge* challenge = challenges ? challenges->CurrentChallenge() : nullptr;
    auto* deco = dynamic_cast<AquariumDecorationBase*>(&tappable);
    if (!challenge || !deco || deco->IsBlocker()) return;
    const Ref<AquariumPlacement> placement = deco->CurrentPlacement();
    // Only LARGE placements need unlocking; on any other kind the decoration counts as unlocked.
    // One with no placement does not.
    const bool unlocked = placement && (placement->GetPlacementType() != AquariumPlacementType::LARGE ||
                                        Game::Inventory()->IsUnlocked(placement->Id()));
    if (unlocked &&
        ExtensionsStringBuilder::CompareCaseInsensitive(deco->MinigameID(), challenge->quest.MinigameName())) {
        // Tapped at its own centre, not under the finger, so the position passed on is the same
        // wherever it was touched.
        deco->TapDeco(deco->Owner()->Position2D());
    }
}

void GameStateHome::OnBlockerTapDown(Ref<AquariumPlacement> placement) {
    // Releases the previous rock first, so no more than one is held pressed. A null placement
    // simply leaves none pressed.
    OnBlockerTapUp();
    m_targetGrabBlockerDeco = placement;
    if (m_targetGrabBlockerDeco) m_targetGrabBlockerDeco->OnTapDown();
}

void GameStateHome::ApplyTapFishSelect(Fish& fish) {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (!onboarding.ShouldTrigger(OnboardingTriggers::FISH_PANEL_AVAILABLE)) return SelectFish(&fish, false);
    // The lesson asks for a fish not swum with yet; once one is picked, the way back is shown.
    if (fish.GetItem() && fish.GetItem()->ackLevel == AcknowledgeLevel::USED) return;
    if (m_uiHome) {
        m_uiHome->HideHint("fishSelect");
        m_uiHome->ShowHint("fishBack");
    }
    SelectFish(&fish, false);
    onboarding.AcknowledgePoint(OnboardingTriggers::FISH_PANEL_AVAILABLE);
}

void GameStateHome::OnBlockerTapUp() {
    // Clearing the reference makes a second call do nothing, which matters because both a tap on a
    // rock and the lift of the finger end up here.
    if (m_targetGrabBlockerDeco) m_targetGrabBlockerDeco->OnTapUp();
    m_targetGrabBlockerDeco = nullptr;
}

namespace {
/// Asks, in the visitor's own dialog, whether to visit the game that it comes from.
void AskToVisit(const char* dialog, const char* title, const char* body, const char* link) {
    // The callback keeps the link as a bare pointer and runs when the dialog closes, so the text
    // must outlive the dialog. Any answer other than OK opens nothing.
    UIDialogSetup setup;
    setup.resourceId = dialog;
    setup.title = title;
    setup.body = body;
    setup.SetupButton(DialogResult::OK);
    setup.SetupButton(DialogResult::NO);
    setup.action = {Game::Ui().Get(), [link](DialogResult result) {
                        if (result == DialogResult::OK) Platform::Links().Open(link);
                    }};
    Game::Ui()->DialogManager().ShowDialog(std::move(setup));
}
}  // namespace

void GameStateHome::DoMonkeyTap() {
    Sound::Play("monkeyCheer");
    AskToVisit("promo/dialogXpromoTavro", "GAME/XPROMO_TAVRO_TITLE", "GAME/XPROMO_TAVRO_BODY",
               MiscGameDefines::TAVROSK_URL);
}

void GameStateHome::DoNimbrelTap() {
    AskToVisit("promo/dialogXpromoNimbrel", "GAME/XPROMO_NIMBREL_TITLE", "GAME/XPROMO_NIMBREL_BODY",
               MiscGameDefines::NIMBREL_URL);
}

void GameStateHome::EnterMailbox() {
    // The mailbox stays shut while one of these four scenes is running, so it cannot open in the
    // middle of one. It also needs normal play, portrait, and the home to be the game's current
    // state.
    const bool hermitScene = m_hermeeReadyForGift.IsRunning() || m_hermeeReadyForIntroduction.IsRunning() ||
                             m_hermeeReadyForKickback.IsRunning() || m_hermeeReadyForThankYou.IsRunning();
    const Ref<AquariumHermee> hermee = m_aquarium ? m_aquarium->Hermee() : nullptr;
    if (!hermee || hermitScene || m_state.State() != HomeState::NORMAL || Game::Orientation().IsInLandscapeMode() ||
        m_parent->CurrentStateID() != ID) {
        return;
    }
    hermee->OpenMailbox();
}

void GameStateHome::DoTerrainTap(Vec2 worldPos) {
    Sound::Play("clamImpact", 0.4f);
    Game::Particles()->Spawn("aquariumTap", Vec3(worldPos, 0.0f));
    if (m_state.State() == HomeState::NORMAL) NotifyAquariumEvent(AquariumEventType::TAP_TERRAIN, worldPos);
}

// Tells the clam, the hermit and the active fish what was tapped and where, so they can react.
// Callers need not check the state, as outside NORMAL nothing is sent, and a missing clam or
// hermit is passed over.
void GameStateHome::NotifyAquariumEvent(AquariumEventType event, Vec2 worldPos) {
    if (m_state.State() != HomeState::NORMAL) return;
    if (const Ref<AquariumClam> clam = Clam()) clam->OnAquariumEvent(event, worldPos);
    if (const Ref<AquariumHermee> hermee = m_aquarium ? m_aquarium->Hermee() : nullptr)
        hermee->OnAquariumEvent(event, worldPos);
    Game::Entities()->DoOnActiveEntities<Fish>("fish", [&](Ref<Fish> fish) { fish->OnAquariumEvent(event, worldPos); });
}

void GameStateHome::DoEmptyTapParticle(Vec2 worldPos) {
    const Ref<::Fluid> fluid = Game::Fluid();
    // Chooses the particle by how light the ink is under the finger: a green value of 200 takes
    // entry 1, while 127 or less, or no fluid at all, takes entry 0.
    const bool lightInk = fluid && fluid->GetInkColour(worldPos).g > 127;
    const size_t index = lightInk ? 1 : 0;
    // The list may be too short or hold an empty name; then no particle appears, but the sound
    // below still plays.
    if (index < m_emptyTapParticle.size() && !m_emptyTapParticle[index].empty()) {
        const std::string& particle = m_emptyTapParticle[index];
        // A random turn about the view axis, so that repeated taps do not look stamped from one
        // picture.
        const Quat spin = glm::angleAxis(glm::radians(Random::Range(0.0f, 360.0f)), Vec3(0, 0, 1));
        Game::Particles()->Spawn(particle, Vec3(worldPos, 0.0f), spin);
    }
    Sound::Play("dropQuiet", 0.3f);
}
