// The home's input: touches, drags and taps in the aquarium, and what each kind of thing does when it is tapped.
#include <typeinfo>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/decorations/AquariumAsteroid.h"
#include "aquarium/decorations/AquariumCeiling.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/visitors/Monkey.h"
#include "aquarium/visitors/Nimbrel.h"
#include "aquarium/volcano/UIPrizeOrb.h"
#include "economy/defines/MiscGameDefines.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "ui/UI.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogSetup.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "foundation/input/InputControl.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/audio/Sound.h"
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
    return typeid(tappable) == typeid(T);
}
}  // namespace

Vec2 GameStateHome::ScreenToWorld(Vec2 screenPos) const { return Game::Camera()->GetWorldPosFromScreen(screenPos); }

int GameStateHome::TapTest(Vec2 worldPos, const std::vector<Layers::LayerIds>& layers,
                           std::array<IAquariumTappable*, NUM_TAP_RESULTS>& results) {
    results.fill(nullptr);
    if (layers.empty()) return 0;
    std::array<Ref<Collider2D>, NUM_TAP_RESULTS> found;
    const int n = Physics::OverlapCircle(worldPos, TAP_RADIUS, found, Layers::GetMask(std::span(layers)));
    int count = 0;
    for (const Layers::LayerIds layer : layers) {
        for (int i = 0; i < n && count < NUM_TAP_RESULTS; ++i) {
            const Ref<Collider2D>& collider = found[static_cast<size_t>(i)];
            if (!collider || collider->Owner()->Layer() != Layers::ToInt(layer)) continue;
            if (IAquariumTappable* tappable = TappableOf(collider->Owner())) results[static_cast<size_t>(count++)] = tappable;
        }
    }
    return count;
}

IAquariumTappable* GameStateHome::TapTest(Vec2 worldPos, const std::vector<Layers::LayerIds>& layers) {
    std::array<IAquariumTappable*, NUM_TAP_RESULTS> results{};
    return TapTest(worldPos, layers, results) > 0 ? results[0] : nullptr;
}

void GameStateHome::InputOnDown(Vec2 screenPos) {
    m_tapDownPos = ScreenToWorld(screenPos);
    m_touchMoved = false;
    const std::string& s = m_state.State();
    if (s == HomeState::NORMAL) {
        // PENDING: a rock pressed on its placement (`OnBlockerTapDown`), with the placements; a touch that begins on a
        // level pickup collects it and swipes on, once pickups can fall in the aquarium.
    } else if (s == HomeState::EDIT) {
        // PENDING: the decoration under the finger becomes the grab target, with the decorations.
        m_targetGrabDecoTimer = 0;
    } else if (s == HomeState::MINIGAME) {
        // PENDING: a minigame part under the finger is tapped, with the minigames.
    }
}

void GameStateHome::InputOnDragged(Vec2 delta, Vec2 screenPos) {
    const Vec2 world = ScreenToWorld(screenPos);
    if (glm::distance(world, m_tapDownPos) > MOVED_DISTANCE) {
        // PENDING: the decoration card (EDIT) and the fish card (FISH_SELECT) hide, with the home screen.
        m_touchMoved = true;
    }
    const std::string& s = m_state.State();
    const bool normalOrEdit = s == HomeState::NORMAL || s == HomeState::EDIT;
    if (!normalOrEdit || (IsInTransition() && s != HomeState::EDIT) || InputControl::IsInputOverUI()) return;
    // PENDING: grabbing, holding, snapping and edge scrolling of decorations in EDIT, and swiping up pickups, with the
    // decorations and the falling pickups.
    const Vec2 worldDelta = Game::Camera()->GetWorldPosFromScreenRelative(delta);
    Game::Camera()->SetCameraDamp(0.01f);
    m_cameraDragVelocity = glm::mix(m_cameraDragVelocity, -worldDelta, DRAG_LERP);
}

void GameStateHome::InputOnUp(Vec2) {
    // PENDING: a pressed rock released and a held decoration dropped in EDIT, with the placements and decorations.
    m_swipingShells = false;
}

void GameStateHome::InputOnTapped(Vec2 screenPos) {
    if (InputControl::IsInputOverUI() || IsInTransition() || (m_uiHome && m_uiHome->IsSwappingMission())) return;
    const Vec2 world = ScreenToWorld(screenPos);
    const std::string& s = m_state.State();
    std::array<IAquariumTappable*, NUM_TAP_RESULTS> results{};
    const int n = TapTest(world, s == HomeState::EDIT ? m_tappableCollisionMaskEdit : m_tappableCollisionMaskNormal, results);
    if (n > 0) {
        // PENDING: a level pickup does nothing and a generic tappable runs its action, once both exist.
        if (s == HomeState::NORMAL) {
            for (int i = 0; i < n; ++i) {
                if (ApplyTapNormal(*results[static_cast<size_t>(i)], world)) break;
            }
        } else if (s == HomeState::PRIZEMACHINE && IsExactly<UIPrizeOrb>(*results[0])) {
            dynamic_cast<UIPrizeOrb*>(results[0])->Tap();
            SetHomeState(HomeState::PRIZEMACHINE_OPEN);
        } else if (s == HomeState::FISH_SELECT && IsExactly<Fish>(*results[0])) {
            // PENDING: the fish-panel onboarding's hints, with the home screen.
            SelectFish(dynamic_cast<Fish*>(results[0]), false);
        }
        // PENDING: EDIT, CLEAR_BLOCKER, EVOLVE and EVENT_MACHINE taps, with the aquarium's pieces.
        return;
    }
    if (s == HomeState::NORMAL) NotifyAquariumEvent(AquariumEventType::TAP_EMPTY, world);
    // PENDING: the cards hide in EDIT and FISH_SELECT and CLEAR_BLOCKER goes back, with the home screen.
    if (!IsFullScreenCollection(s) && s != HomeState::MINIGAME) DoEmptyTapParticle(world);
}

bool GameStateHome::ApplyTapNormal(IAquariumTappable& tappable, Vec2 worldPos) {
    if (IsExactly<AquariumClam>(tappable)) {
        auto& clam = dynamic_cast<AquariumClam&>(tappable);
        if (Game::Orientation().IsInLandscapeMode()) {
            clam.ReactNotReady();
        } else {
            AttemptClamOpen(clam);
        }
        NotifyAquariumEvent(AquariumEventType::TAP_CLAM, worldPos);
        return true;
    }
    if (IsExactly<Fish>(tappable)) {
        SelectFish(dynamic_cast<Fish*>(&tappable), true);
        return true;
    }
    if (IsExactly<AquariumDecorationBase>(tappable)) {
        dynamic_cast<AquariumDecorationBase&>(tappable).TapDeco(worldPos);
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
        if (m_state.State() != HomeState::NORMAL || Game::Orientation().IsInLandscapeMode() ||
            !SectionHoldsVolcano(dynamic_cast<AquariumSection&>(tappable), isEvent)) {
            return false;
        }
        SetHomeState(isEvent ? HomeState::EVENT_MACHINE : HomeState::PRIZEMACHINE_OPEN);
        return true;
    }
    if (IsExactly<UIPrizeOrb>(tappable)) {
        if (Game::Orientation().IsInLandscapeMode()) return false;
        dynamic_cast<UIPrizeOrb&>(tappable).Tap();
        SetHomeState(HomeState::PRIZEMACHINE_OPEN);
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
            NotifyAquariumEvent(AquariumEventType::TAP_HERMEE, worldPos);
            EnterMailbox();
        }
        return true;
    }
    // PENDING: a rock on a locked placement offers its clearing, with the unblock panel.
    return false;
}

namespace {
/// Asks, in the visitor's own dialog, whether to visit the game that it comes from.
void AskToVisit(const char* dialog, const char* title, const char* body, const char* link) {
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
    AskToVisit("promo/dialogXpromoTavro", "GAME/XPROMO_TAVRO_TITLE", "GAME/XPROMO_TAVRO_BODY", MiscGameDefines::TAVROSK_URL);
}

void GameStateHome::DoNimbrelTap() {
    AskToVisit("promo/dialogXpromoNimbrel", "GAME/XPROMO_NIMBREL_TITLE", "GAME/XPROMO_NIMBREL_BODY", MiscGameDefines::NIMBREL_URL);
}

void GameStateHome::EnterMailbox() {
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

void GameStateHome::NotifyAquariumEvent(AquariumEventType event, Vec2 worldPos) {
    if (m_state.State() != HomeState::NORMAL) return;
    if (const Ref<AquariumClam> clam = Clam()) clam->OnAquariumEvent(event, worldPos);
    if (const Ref<AquariumHermee> hermee = m_aquarium ? m_aquarium->Hermee() : nullptr) hermee->OnAquariumEvent(event, worldPos);
    Game::Entities()->DoOnActiveEntities<Fish>("fish", [&](Ref<Fish> fish) { fish->OnAquariumEvent(event, worldPos); });
}

void GameStateHome::DoEmptyTapParticle(Vec2 worldPos) {
    const Ref<::Fluid> fluid = Game::Fluid();
    const bool lightInk = fluid && fluid->GetInkColour(worldPos).g > 127;
    const size_t index = lightInk ? 1 : 0;
    if (index < m_emptyTapParticle.size() && !m_emptyTapParticle[index].empty()) {
        const std::string& particle = m_emptyTapParticle[index];
        const Quat spin = glm::angleAxis(glm::radians(Random::Range(0.0f, 360.0f)), Vec3(0, 0, 1));
        Game::Particles()->Spawn(particle, Vec3(worldPos, 0.0f), spin);
    }
    Sound::Play("dropQuiet", 0.3f);
}
