/*
 * Picks the look that suits the moment, plain, live event or clam challenge, and hands it to the
 * tank, background, clam, camera and water. Skin changes pass through DressInSkin, which keeps the
 * choice in m_currentSkin, and SetAquriumFluid then derives the water from that stored skin, so
 * the skin has to be settled before the water. When an event's assets are not ready, a one-shot
 * listener resumes the dressing once the bundle has loaded. DeactivateEvents is the way back to
 * the plain look, both when a challenge ends and when SetupLiveEvent finds no event to dress for.
 */
#include <algorithm>
#include <cmath>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/audio/Sound.h"
#include "world/fluid/Fluid.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

// How the home dresses its aquarium: the skin, a live event's or a clam challenge's set pieces, and the water.

namespace {

/// A live event whose dressing is on the device.
LiveEventPelluna* DressedEvent() {
    // Null covers three cases alike: no event manager, no active event, and an active event whose
    // assets are missing. SetupLiveEvent answers each of them with the plain aquarium.
    LiveEventPelluna* events = Game::LiveEvents();
    return events && events->IsEventActive() && events->AreAssetsReady() ? events : nullptr;
}

void SetCameraEventParticles(Ref<SceneObject> particleTemplate) {
    if (const Ref<GameCamera> camera = Game::Camera()) camera->SetEventParticles(particleTemplate);
}

}  // namespace

void GameStateHome::DressAquariumOnInit() {
    LiveEventPelluna* events = Game::LiveEvents();
    // Also while a running event's bundle is being fetched again after it went from the device.
    if (events && events->IsEventRunning() && !events->AreAssetsReady()) {
        // No skin is set on this path, so m_currentSkin keeps its value until the bundle arrives
        // and OnLiveEventAssetsLoaded dresses the tank.
        Game::FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::LiveEvents::OnLiveEventAssetBundleLoaded,
                                                     {this, &GameStateHome::OnLiveEventAssetsLoaded});
        return;
    }
    // Null stands for the tank's default skin; SetupLiveEvent then puts an event's skin over it if
    // one is ready.
    SetSkin(nullptr, false);
    SetupLiveEvent(false);
}

// Asks for the event afresh instead of trusting the state at registration: if it ended while the
// bundle was loading, SetupLiveEvent falls back to the plain look.
void GameStateHome::OnLiveEventAssetsLoaded() { SetupLiveEvent(false); }

void GameStateHome::SetSkin(Ref<AquariumSkin> skin, bool withTransition) {
    if (!DressInSkin(skin, withTransition)) return;
    // Takes m_currentSkin, not the argument: a null argument has become the default skin by now,
    // and SetAquriumFluid would return at once on null.
    SetAquriumFluid(m_currentSkin, 0);
}

// Returns false, with m_currentSkin unchanged, when there is no aquarium or when neither the
// argument nor the tank offers a skin. Callers touch the water only on true.
bool GameStateHome::DressInSkin(Ref<AquariumSkin> skin, bool withTransition) {
    if (!m_aquarium) return false;
    if (withTransition) {
        if (const Ref<GameCamera> camera = Game::Camera()) {
            if (const Ref<EntityParticle> flash =
                    Game::Particles()->Spawn("screenFlash", Vec3(camera->Position(), 0.0f))) {
                // As a child of the camera the flash stays over the view even if the camera moves
                // while it plays.
                flash->Owner()->SetParent(camera->Owner());
            }
        }
        Sound::Play("smallSplash", 0.7f);
        Sound::Play("pearlWhoosh", 1.0f);
    }
    if (!skin) skin = m_aquarium->DefaultSkin();
    if (!skin) return false;
    m_currentSkin = skin;
    // The tank's template keeps the authored colours that every skin recolours from.
    const Ref<Aquarium> authored = Resources::Require<Aquarium>("aquarium");
    m_aquarium->SetSkin(skin.Get(), authored->MeshesToRecolor(), authored->EdgesToRecolor());
    if (const Ref<AquariumBackground> background = GetAquariumBackground()) background->SetSkin(skin.Get());
    return true;
}

void GameStateHome::ReloadSkin() {
    // Keeps the water: a change in 0 seconds would otherwise wipe the ink and the currents, though
    // the skin is the same one as before.
    if (DressInSkin(m_currentSkin, false)) SetAquriumFluid(m_currentSkin, 0, true);
    if (m_fishControl) m_fishControl->Init();
}

void GameStateHome::SetupLiveEvent(bool withTransition) {
    if (!m_aquarium) return;
    if (LiveEventPelluna* events = DressedEvent()) {
        SetSkin(events->GetSkin(), withTransition);
        if (const Ref<AquariumBackground> background = GetAquariumBackground())
            background->SetSetPiece(events->GetSetPiece());
        if (const Ref<AquariumClam> clam = m_aquarium->Clam()) clam->SetAccessory(events->GetClamAccessory());
        if (const Ref<Volcano> volcano = m_aquarium->EventVolcano()) {
            volcano->SetEmblem(events->GetEmblem());
            volcano->UpdatePrizes();
        }
        SetCameraEventParticles(events->GetCamParticle());
    } else {
        // Also reached while an active event still lacks its assets, so pieces left from an
        // earlier dressing are taken off rather than mixed with the new state.
        DeactivateEvents(withTransition);
    }
    // Needed after both branches, since DeactivateEvents leaves the button alone;
    // OnClamChallengeComplete therefore refreshes it itself.
    if (m_uiHome) m_uiHome->SetupEventButton();
}

void GameStateHome::DeactivateEvents(bool withTransition) {
    if (!m_aquarium) return;
    SetSkin(nullptr, withTransition);
    if (const Ref<AquariumBackground> background = GetAquariumBackground()) background->SetSetPiece(nullptr);
    if (const Ref<AquariumClam> clam = m_aquarium->Clam()) clam->SetAccessory(nullptr);
    SetCameraEventParticles(nullptr);
    m_aquarium->ApplyExpansion(Game::Inventory()->GetAquariumUpgradeLevel(), Aquarium::AllowedSpecialSections(), false);
}

void GameStateHome::SetupClamChallange() {
    if (!m_aquarium) return;
    // A challenge brings a set piece but no skin of its own, so the default skin goes on, and the
    // clam accessory and camera particles of a live event are cleared below.
    SetSkin(nullptr, false);
    ShowClamChallengeSetPiece();
    if (const Ref<AquariumClam> clam = m_aquarium->Clam()) clam->SetAccessory(nullptr);
    SetCameraEventParticles(nullptr);
}

void GameStateHome::ShowClamChallengeSetPiece() {
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    if (const Ref<AquariumBackground> background = GetAquariumBackground(); background && challenges) {
        background->SetSetPiece(challenges->SetPiece());
    }
}

void GameStateHome::OnClamChallengeStarted() {
    SetupClamChallange();
    if (m_uiHome) m_uiHome->SetupEventButton();
}

void GameStateHome::OnClamChallengeComplete() {
    DeactivateEvents(false);
    if (m_uiHome) m_uiHome->SetupEventButton();
}

void GameStateHome::OnLiveEventActivateChanged() {
    // Only a settled home reacts; in another state or during a transition, neither the intro nor
    // the new dressing starts here.
    if (m_state.State() != HomeState::NORMAL || IsInTransition()) return;
    LiveEventPelluna* events = Game::LiveEvents();
    // Started before the asset check, so the intro does not wait for the bundle.
    if (events && events->IsEventActive()) Game::Instance()->StartSequence(SequenceEventIntro());
    if (events && events->IsEventActive() && !events->AreAssetsReady()) {
        // Its bundle is still coming: the aquarium dresses as soon as it is on the device.
        Game::FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::LiveEvents::OnLiveEventAssetBundleLoaded,
                                                     {this, &GameStateHome::OnLiveEventAssetsLoaded});
        return;
    }
    // Serves the end of an event too: with none active, this leads to DeactivateEvents, with the
    // same flash and sounds.
    SetupLiveEvent(true);
}

// --- The water ------------------------------------------------------------------------------------------------------

void GameStateHome::ApplyTimeOfDayColours(FluidParams& params, int hour, int minute) {
    // The hue runs from 0.5 towards 1 over twelve hours, then starts again: 15:00 gives a = 0.25
    // and hue 0.625, the same as 03:00.
    const float a = std::fmod(static_cast<float>(hour) / 12.0f, 1.0f);
    const float hue = a < 0 ? 0.5f : std::clamp(0.5f + 0.5f * a, 0.0f, 1.0f);
    // Restarts every twenty minutes, brightening the first ink while the second dims. At minute
    // 50, b is 0.5, so the strengths are 0.5 and 0.3 and the wind direction is 180.
    const float b = std::fmod(static_cast<float>(minute) / 20.0f, 1.0f);
    const Color black{0, 0, 0, 1};
    params.m_inkB = Gradient({{0, black}, {1, Color::FromHsv(hue, 1, 0.4f + 0.2f * std::min(b, 1.0f))}});
    // The second ink stands a little round the wheel from the first, so that the two never read as one.
    params.m_inkC = Gradient({{0, black}, {1, Color::FromHsv(hue - 0.3f, 1, 0.2f + 0.2f * std::min(1.0f - b, 1.0f))}});
    params.m_windSpeed = 0;
    params.m_windDirection = b * 360.0f;
}

void GameStateHome::SetAquriumFluid(Ref<AquariumSkin> skin, float transitionSeconds, bool keepWater) {
    const Ref<::Fluid> fluid = Game::Fluid();
    if (!skin || !fluid) return;
    // An immediate change clears the old ink and motion so that they do not linger under the new
    // colours. A timed one, such as the entry's 3 seconds, leaves them to blend.
    if (transitionSeconds == 0 && !keepWater) {
        fluid->ClearInk();
        fluid->ClearVelocity();
    }
    if (skin->IsVariable()) {
        const DateTime now = WallClock::LocalNow();
        // Writes into the skin's own parameters, so this must come before the background and the
        // fluid read them below. The clock is read once per call; the colours stay put until the
        // next call.
        ApplyTimeOfDayColours(skin->FluidParams(), now.Hour(), now.Minute());
        if (const Ref<AquariumBackground> background = GetAquariumBackground()) {
            // Position 1 is the coloured end of each gradient; position 0 is black.
            background->SetBackgroundColors(skin->FluidParams().m_inkC.Evaluate(1),
                                            skin->FluidParams().m_inkB.Evaluate(1));
        }
    }
    fluid->SetFluidParams(skin->FluidParams(), transitionSeconds, FluidParams::PlayerColourOverride::NORMAL_GAME,
                          false);
    // The clock's hues are all of one strength, and some are dark by nature: a pure blue at its strongest is darker
    // than noon's teal at its faintest. Those are shown as lighter tints of themselves, so that the water glows at
    // every hour as it does at noon.
    if (skin->IsVariable()) fluid->SetInkFloor(CLOCK_INK_FLOOR, transitionSeconds);
}
