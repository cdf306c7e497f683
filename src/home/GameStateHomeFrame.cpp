// The home's frame: the sub-state dispatch, the camera, landscape, falling pickups and the once-a-second work.
#include <cmath>
#include <utility>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/defines/StatDefines.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/manager/LeagueEvents.h"
#include "level/GameStatePrize.h"
#include "level/entities/LevelEntPickup.h"
#include "live/events/LiveEventPelluna.h"
#include "live/gifts/GiftManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/DialogResult.h"
#include "world/entities/EntityManager.h"
#include "world/entities/EntityTemplateBase.h"
#include "world/fish/Fish.h"

namespace {
/// Drift below this squared speed, in world units a frame, stops.
constexpr float DRIFT_STOP_SQ = 0.001f;
constexpr float DRIFT_DECAY = 0.97f;
constexpr float MOVING_SQ = 1e-4f;
}  // namespace

void GameStateHome::UpdateState() {
    GameStateBase::UpdateState();
    const std::string& s = m_state.State();
    if (s == HomeState::NORMAL || s == HomeState::FISH_SELECT) {
        UpdateNormal();
    } else if (s == HomeState::CLEAR_BLOCKER) {
        if (m_lastUnblockedPlacement && !m_lastUnblockedPlacement->IsUnblockingInProgress()) UIToPreviousState();
    }
    if (const Ref<OfferManager> offers = Game::Offers(); offers && offers->IsInitialised()) offers->UpdateOffers();
    Game::Orientation().UpdateOrientation();
    UpdateCamera();
    if (m_aquarium) m_aquarium->UpdateAquarium();
}

void GameStateHome::UpdateNormal() {
    if (IsInTransition()) return;
    m_fishControl->UpdateFormation();
    UpdateSpacePickups();
    if (m_reentryToNormalStateDeferred && !Game::Orientation().IsInLandscapeMode()) {
        Logging::LogIfDebug("GameStateHome: Normal Reentry was deferred. Doing now.");
        ResetNormalState();
    }
}

float GameStateHome::NormalCameraHeight() {
    const Ref<GameCamera> camera = Game::Camera();
    return camera && camera->IsWideAspect() ? CAMERA_OFFSET_NORMAL - WIDE_WINDOW_LIFT : CAMERA_OFFSET_NORMAL;
}

namespace {

/// At a volcano's machine, from its opening to the launch.
bool IsAtAVolcano(const std::string& s) {
    using HomeState = GameStateHome::HomeState;
    return s == HomeState::PRIZEMACHINE_OPEN || s == HomeState::PRIZEMACHINE || s == HomeState::PRIZEMACHINE_LAUNCH ||
           s == HomeState::EVENT_MACHINE || s == HomeState::EVENT_MACHINE_LAUNCH;
}

}  // namespace

void GameStateHome::UpdateCamera() {
    // The screen has just changed shape, and everything on it is laid out afresh: the view lands at once where the
    // new shape looks from, as part of the same new picture. Were it to glide there, the water, laid out for the view
    // as it was, would scroll by with it and bring bare rows into sight behind it.
    struct LandAtOnce {
        bool reshaped;
        ~LandAtOnce() {
            if (reshaped && Game::Camera()) Game::Camera()->SetCameraDamp(0.0f);
        }
    } landing{std::exchange(m_reshapedThisFrame, false)};
    // Where an upright view looks the player sees, and the first frame of a wide one keeps it, wherever that one then
    // goes: the window made upright again looks there.
    const Ref<GameCamera> shape = Game::Camera();
    const bool upright = shape && !shape->IsWideAspect();
    if (!upright && std::exchange(m_viewWasUpright, false) && !m_narrowViewX) {
        m_narrowViewX = m_cameraTarget->Position().x;
        m_narrowViewSeen = true;
    }
    struct SeenUpright {
        GameStateHome& home;
        bool upright;
        ~SeenUpright() {
            if (upright) home.m_viewWasUpright = home.m_narrowViewSeen = true;
        }
    } seen{*this, upright};
    const std::string& s = m_state.State();
    // What the home's view shows from the middle of a wide window, it shows from that window's height.
    const bool framed = s == HomeState::ENTRY_SEQUENCE || s == HomeState::ENTRY_SEQUENCE_SPLASH ||
                        s == HomeState::CLAM_READY || s == HomeState::CLAM_OPENING || IsAtAVolcano(s);
    // A window made wide or narrow at home looks from the height that suits its new shape.
    if (const Ref<GameCamera> camera = Game::Camera(); camera && (s == HomeState::NORMAL || framed)) {
        const float other = camera->IsWideAspect() ? CAMERA_OFFSET_NORMAL : CAMERA_OFFSET_NORMAL - WIDE_WINDOW_LIFT;
        if (camera->GetScrollLockHorizontal() == other) camera->SetScrollLockHorizontal(NormalCameraHeight());
    }
    // A window that changes shape on the fish page frames its set anew.
    if (s == HomeState::FISH_SELECT && !IsInTransition()) {
        const Vec2 size = Game::Camera()->GetWorldSize();
        if (std::clamp(size.x / size.y, 1.0f, FISH_SELECT_WIDE_ZOOM) != m_fishSetZoom) FrameFishSet(0);
    }
    if (s != HomeState::NORMAL && s != HomeState::EDIT) {
        StopCameraDrift();
        m_isAutoMoving = false;
        // What comes home with the player and what the clam gives are shown over the aquarium as the home's own view
        // shows it: a view that holds the whole aquarium shows it from the middle, whatever the sequence looks at.
        if (framed) m_cameraTarget->SetPositionX(ViewX(m_cameraTarget->Position().x));
        return;
    }
    const Vec2 v = m_cameraDragVelocity;
    Vec2 move{0};
    if (glm::dot(v, v) > MOVING_SQ) {
        m_lastVelocityChangeTime = Time::Now();
        m_isAutoMoving = false;
        // A wide view that the player moves along the aquarium is where they look now, upright too.
        if (!WholeTankInView()) m_narrowViewX.reset();
    }
    if (m_isAutoMoving) {
        move = {static_cast<float>(m_autoMoveDirection) * m_autoMoveSpeed, 0};
    } else if (Game::Orientation().IsInLandscapeMode() && Time::Now() - m_lastVelocityChangeTime > m_idleDelay) {
        m_isAutoMoving = true;
        move = {static_cast<float>(m_autoMoveDirection) * m_autoMoveSpeed, 0};
    } else {
        move = v;
        if (v.x != 0) m_autoMoveDirection = v.x > 0 ? 1 : -1;
    }
    m_cameraTarget->Translate(move);
    if (!m_isAutoMoving) {
        if (glm::dot(v, v) > DRIFT_STOP_SQ) {
            m_cameraDragVelocity = v * DRIFT_DECAY;
        } else {
            StopCameraDrift();
        }
    }
    const Rect bounds = AquariumBounds();
    const Vec2 half = Game::Camera()->GetWorldSize() * 0.5f;
    const Vec2 lo = bounds.Min() + half;
    const Vec2 hi = bounds.Max() - half;
    const Vec2 before = m_cameraTarget->Position();
    const float x = ViewX(before.x);
    const Vec2 clamped{lo.x <= hi.x ? std::clamp(x, lo.x, hi.x) : x,
                       lo.y <= hi.y ? std::clamp(before.y, lo.y, hi.y) : bounds.Center().y};
    m_cameraTarget->SetPosition(clamped.x, clamped.y);
    // The pan bounces between the aquarium's ends.
    if (m_isAutoMoving && std::abs(clamped.x - before.x) > MOVING_SQ) m_autoMoveDirection = -m_autoMoveDirection;
}

// A view wider than the aquarium shows all of it from the middle, and keeps where a narrower one looked, so that the
// window made narrow again looks there as before. A wide view that pans along a larger aquarium keeps it too.
float GameStateHome::ViewX(float x) {
    if (WholeTankInView()) {
        if (!m_narrowViewX) m_narrowViewX = x;
        return AquariumBounds().Center().x;
    }
    const Ref<GameCamera> camera = Game::Camera();
    if (!m_narrowViewX || (camera && camera->IsWideAspect())) return x;
    const float narrow = *m_narrowViewX;
    m_narrowViewX.reset();
    // The portal opened in the middle of the wide view, and what comes home comes out of it: a window made narrow
    // while it is open looks at it.
    if (m_aquarium && m_aquarium->IsWormholeOpen()) return m_aquarium->GetWormholePos().x;
    // At play, where the player never looked upright, or where a scene looked while the whole aquarium was in view,
    // the window made upright looks at the clam's end of the tank, not at some far end the player never chose.
    if (!m_narrowViewSeen && m_state.State() == HomeState::NORMAL) return ClamPosition().x;
    return narrow;
}

bool GameStateHome::WholeTankInView() const {
    const Ref<GameCamera> camera = Game::Camera();
    return camera && AquariumBounds().width < camera->GetWorldSize().x;
}

Rect GameStateHome::AquariumBounds() const { return m_aquarium ? m_aquarium->GetBounds() : Rect{}; }

void GameStateHome::SetCameraTarget(Vec2 position, bool smooth) {
    m_cameraTarget->SetPosition(position.x, position.y);
    m_narrowViewX.reset();
    // A scene that looks along the aquarium in a wide window looks there for a window made upright while it plays.
    if (const Ref<GameCamera> camera = Game::Camera(); camera && camera->IsWideAspect()) {
        m_narrowViewSeen = false;
        if (!WholeTankInView()) m_narrowViewX = position.x;
    }
    m_cameraDragVelocity = Vec2(0);
    Game::Camera()->SetCameraDamp(smooth ? 0.92f : 0.0f);
}

void GameStateHome::SetCameraEntryTarget(bool comingFromSplash) {
    const Ref<OfferManager> offers = Game::Offers();
    const bool clamReady = offers && offers->IsInitialised() && offers->GetClamPrize().IsReadyToOpen();
    Ref<::Volcano> volcano = PrizeVolcano();
    // Back from a prize run, the camera looks at the volcano that launched it.
    const Ref<GameStatePrize> prize = Game::State()->StatePrize();
    if (Game::State()->PrevStateID() == GameStatePrize::ID && prize && prize->WasLastSessionEventcano() && m_aquarium &&
        m_aquarium->EventVolcano()) {
        volcano = m_aquarium->EventVolcano();
    }
    if (!volcano || !Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN) ||
        (comingFromSplash && clamReady)) {
        SetCameraTarget({ClamPosition().x, 0}, false);
    } else {
        SetCameraTarget({volcano->GetLaunchPosition().x, 0}, false);
    }
}

void GameStateHome::StopCameraDrift() {
    m_cameraDragVelocity = Vec2(0);
    if (Game::Camera()) Game::Camera()->SetCameraDamp(0.92f);
}

Ref<CameraTarget> GameStateHome::GetCameraTarget() const { return m_cameraTarget.get(); }

bool GameStateHome::IsLandscapeDisallowed() const {
    const Ref<UI> ui = Game::Ui();
    return m_state.State() != HomeState::NORMAL || (ui && ui->DialogManager().IsDialogUp()) ||
           (ui && ui->ShowingHint()) || IsInTransition();
}

void GameStateHome::UpdateStateEarly() {
    GameStateBase::UpdateStateEarly();
    m_allowLandscapeAtFrameEnd = false;
    if (IsLandscapeDisallowed()) {
        Game::Orientation().UpdateLandscapeAllowed(false);
    } else {
        m_allowLandscapeAtFrameEnd = true;
    }
}

void GameStateHome::UpdateStateLate() {
    GameStateBase::UpdateStateLate();
    if (m_allowLandscapeAtFrameEnd) Game::Orientation().UpdateLandscapeAllowed(true);
}

void GameStateHome::OnDialogsStateChange(DialogStateChange change) {
    if (change == DialogStateChange::DIALOGS_UP) {
        Game::Orientation().UpdateLandscapeAllowed(false);
    } else if (m_state.State() == HomeState::NORMAL && !IsInTransition()) {
        Game::Orientation().UpdateLandscapeAllowed(true);
    }
}

void GameStateHome::OnScreenReshaped() { m_reshapedThisFrame = true; }

void GameStateHome::SetAquariumRotated(bool isLandscape) {
    m_lastVelocityChangeTime = Time::Now();
    m_isAutoMoving = false;
    // A phone turned on its side makes the aquarium a picture to look at: the buttons step aside until it is upright
    // again. A window made wide on a desktop is no turned phone, and its player still wants the buttons.
    if (m_uiHome && isLandscape && Screen::IsHeldSideways()) {
        m_uiHome->DismissLowerPanel();
        m_uiHome->DismissTopBar();
        m_panelsAwaySideways = true;
    } else if (m_uiHome) {
        m_uiHome->UpdateCurrenciesImmediate();
        // Only what the turn put away comes back: a window that changes shape while the volcano's machine or another
        // scene has its own panel up keeps that panel.
        if (std::exchange(m_panelsAwaySideways, false)) {
            m_uiHome->ShowLowerPanel();
            m_uiHome->ShowTopBar();
        }
    }
    // Last, as putting the hints away hands the back key back.
    if (const Ref<UI> ui = Game::Ui()) ui->SetShouldIgnoreBackKey(isLandscape && Screen::IsHeldSideways());
}

TimeManager::UpdateScheduler& GameStateHome::OnSecondHandler() {
    if (!m_onSecondHandler) m_onSecondHandler = GameOrvex::TimeManager().CreateUpdateScheduler(true);
    return *m_onSecondHandler;
}

void GameStateHome::RegisterOnSecond(Action<> action) {
    OnSecondHandler().RegisterOnSecondDistributed(std::move(action));
}

void GameStateHome::UnregisterOnSecond(const Action<>& action) {
    OnSecondHandler().UnregisterOnSecondDistributed(action);
}

void GameStateHome::UpdateSpacePickups() {
    if (m_state.State() != HomeState::NORMAL || !Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN)) {
        return;
    }
    m_spacePickupTimer -= Time::Delta();
    if (m_spacePickupTimer >= 0) return;
    if (Game::Entities()->GetNumActiveEntities("pickup") < 3) {
        SpawnSpacePickupDrop();
        const float interval = static_cast<float>(OfferManager::GetSpacePickupInterval());
        m_spacePickupTimer += Random::Range(0.2f * interval, 1.8f * interval);
    } else {
        m_spacePickupTimer += 1.0f;
    }
}

void GameStateHome::SpawnSpacePickupDrop() {
    const Rect& bounds = m_aquarium->GetBounds();
    const float xMin = bounds.Min().x, xMax = bounds.Max().x;
    const float x = Random::Range(xMin, xMax);
    // Near the ends the drop leans inwards, so that it lands in the tank.
    float speedX = Random::Range(-5.0f, 5.0f);
    if (x < xMin + 5) {
        speedX = x - xMin;
    } else if (x > xMax - 5) {
        speedX = x - xMax;
    }
    const Ref<SceneObject> drop = Game::Offers()->GetRandomPickupDrop(OfferManager::RandomPickupDrops::SPACE_DROP);
    SpawnAquariumPickup(drop, {x, Game::Camera()->GetWorldTop()}, {speedX, Random::Range(-20.0f, -5.0f)});
}

void GameStateHome::SpawnAquariumPickup(Ref<SceneObject> pickupTemplate, Vec2 position, Vec2 velocity) {
    const Ref<EntityTemplateBase> tpl = pickupTemplate ? pickupTemplate->GetComponent<EntityTemplateBase>() : nullptr;
    if (!tpl) return;
    const Ref<EntityBase> spawned = Game::Entities()->Spawn(tpl, Vec3(position, 0), glm::identity<Quat>(), Vec3(0.5f));
    if (auto* pickup = dynamic_cast<LevelEntPickup*>(spawned.Get()))
        pickup->InitAsAquariumPickup(velocity.x, velocity.y);
}

void GameStateHome::ScatterFish() {
    m_fishControl->ScatterAll(Game::Camera()->Position().x, FishMovementControl::FishScatterType::HORIZONTAL);
}

bool GameStateHome::IsShowingLesson() const {
    // A lesson in free play goes with the player's next tap, or when the player does what it points at; a link or a
    // present that came meanwhile waits only until then, never for the next return home, which may be long in coming;
    // and the present of a player whom a friend's link brought in does not wait even that long.
    const Ref<UI> ui = Game::Ui();
    return !m_onboardingPoint.empty() && ui && ui->ShowingHint();
}

bool GameStateHome::OfferPresentOverTheLesson() {
    GiftManager& gifts = Game::GiftManager();
    if (m_state.State() != HomeState::NORMAL || !gifts.SupportsGiftLinks() ||
        Game::Onboarding().HasTriggered(OnboardingTriggers::MAILBOX_TUTORIAL) || !Game::State() ||
        Game::State()->CurrentStateID() != "HOME") {
        return false;
    }
    gifts.ProcessReceivedDeepLinks();
    if (!gifts.HasPendingGifts()) return false;
    ShowPresentBeforeTheMailbox();
    return true;
}

void GameStateHome::PeriodicUpdate() {
    const Ref<UI> ui = Game::Ui();
    if (IsInTransition() || (ui && ui->DialogManager().IsDialogUp()) || Game::Orientation().IsInLandscapeMode()) return;
    if (IsShowingLesson()) {
        OfferPresentOverTheLesson();
        return;
    }
    if (m_state.State() == HomeState::NORMAL) {
        // A new return to free play would begin with the lesson it picked this time, put away but not yet learned, so
        // the work below that starts one waits for the player's next return instead of saying that lesson again.
        const bool mayReturnAgain = m_onboardingPoint.empty();
        GiftManager& gifts = Game::GiftManager();
        gifts.ProcessReceivedDeepLinks();
        // The mailbox hermit calls for what waits in the post: a friend's present first, then the thank-you letter
        // and the kickbacks. Before the mailbox has been shown, a present comes as the dialog of the return to play.
        const bool hermitScene = m_hermeeReadyForGift.IsRunning() || m_hermeeReadyForIntroduction.IsRunning() ||
                                 m_hermeeReadyForKickback.IsRunning() || m_hermeeReadyForThankYou.IsRunning();
        if (!hermitScene && Game::State() && Game::State()->CurrentStateID() == "HOME") {
            const bool mailboxKnown = Game::Onboarding().HasTriggered(OnboardingTriggers::MAILBOX_TUTORIAL);
            const bool links = gifts.SupportsGiftLinks();
            if (mailboxKnown && gifts.HasPendingGifts() && links) {
                SetHomeState(HomeState::HERMEE_READYFORGIFT);
                return;
            }
            if (links && gifts.ShouldShowThankYouMail()) {
                SetHomeState(HomeState::HERMEE_READYFORTHANKYOU);
            } else if (links && gifts.GetCachedRewardsToClaim() > 0) {
                SetHomeState(HomeState::HERMEE_READYFORKICKBACK);
                return;
            } else if (links && !mailboxKnown && gifts.HasPendingGifts()) {
                // A return to free play would say its lesson again before the present: that lesson, put away but
                // not yet learned, waits beneath it instead.
                if (mayReturnAgain) {
                    ResetNormalState();
                } else {
                    OfferPresentOverTheLesson();
                    return;
                }
            }
        }
        LiveEventPelluna* events = Game::LiveEvents();
        if (events) events->UpdateEvent(false);
        if (!(events && events->IsEventActive())) {
            if (const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager())
                challenges->UpdateChallengeState();
        }
        if (SessionTime() > 1.0f) Game::FeatureManager().BroadcastGameFeatureEvent("OnReadyForGift", this);
        const Ref<AchievementManager> achievements = Game::Achievements();
        if (m_uiHome && achievements && Game::Stats().GetStatPersistent(StatDefines::ACHIEVEMENT_TOAST_SEEN) >= 1 &&
            achievements->NeedsCompletionAck() && !m_uiHome->IsAchievementToastShowing())
            m_uiHome->ShowAchievementToastPanel(achievements->AcknowledgeSingleAchievement());
        // A finished quest waits at home for the clam to hand over its prize.
        if (mayReturnAgain && events && events->IsEventActive() && events->HasCompletedQuestCollectibles() &&
            !events->HasGivenQuestPrize()) {
            ResetNormalState();
        }
    }
    // A week that ends while the league page is open takes the player off it, to be shown the results.
    if (m_state.State() == HomeState::LEAGUES) {
        LeagueManagerFeature* league = Game::WeeklyLeague();
        const Ref<UICollectionPanel> collection = m_uiHome ? m_uiHome->CollectionPanel() : nullptr;
        if (league && collection && league->Events().GetEventByType<EventLeagueReset>())
            collection->OnClickedBackButton();
    }
}
