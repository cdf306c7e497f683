// The aquarium grows: new sections slide in while the camera follows, and the introductions of the event volcano, the
// mailbox and the league, whose sections come that way.
#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventPelluna.h"
#include "world/fluid/Fluid.h"
#include "world/particles/ParticleManager.h"

Sequence GameStateHome::SequenceAquariumExpand(std::vector<SpecialSectionType> allowed) {
    const Ref<GameCamera> camera = Game::Camera();
    camera->SetScrollLockHorizontal(NormalCameraHeight());
    camera->SetCameraDamp(0.92f);
    const OwnedItemPtr expansion = Game::Inventory()->GetAquariumExpansionOwned();
    if (m_uiHome) {
        m_uiHome->DismissLowerPanel();
        m_uiHome->DismissTopBar(false);
    }
    if (s_aquariumBackground) s_aquariumBackground->ShowBackgroundPadding(true);
    if (const Ref<AquariumClam> clam = Clam()) co_await clam->WakeUp(false);
    // The view pans far and fast to the new section. The water goes with it rather than scrolling by: scrolled, the
    // columns that leave at one side come back in at the other, and the join where water that never mixed meets
    // would run down the window as a hard upright edge from its top to the tank.
    const Ref<::Fluid> fluid = Game::Fluid();
    if (fluid) fluid->HoldWaterInView(true);
    co_await m_aquarium->SequenceExpandAquarium(expansion, m_cameraTarget.get(), std::move(allowed));
    if (fluid) fluid->HoldWaterInView(false);
    if (s_aquariumBackground) s_aquariumBackground->ShowBackgroundPadding(false);
    m_suppressAdsOnNextEnterNormal = true;
}

Sequence GameStateHome::SequenceEventIntro() {
    m_state.SetIsInTransition(true);
    // Only an event without a quest plays at a volcano of its own; a quest happens in the aquarium as it stands.
    const LiveEventPelluna* events = Game::LiveEvents();
    const LiveEventDefinitionPelluna* definition = events ? events->CurrentEventPelluna() : nullptr;
    if (definition && definition->quest.questTypeEnum == LiveEventDefinitionPelluna::QuestType::NONE) {
        Logging::LogIfDebug("Volcano appears");
        co_await SequenceAquariumExpand({SpecialSectionType::EVENT});
        co_await Seconds(1);
    }
    m_state.SetIsInTransition(false);
    ResetNormalState();
}

Sequence GameStateHome::SequenceLeagueIntro() {
    m_state.SetIsInTransition(true);
    Logging::LogIfDebug("League Thingy Appears");
    if (const Ref<LeagueAquariumPiece> piece = m_aquarium->LeaguePiece()) {
        piece->Init();
        piece->SetBannerDisabled(true);
    }
    co_await SequenceAquariumExpand({SpecialSectionType::LEAGUE});
    co_await Seconds(1);
    m_state.SetIsInTransition(false);
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::LEAGUES, true, true);
    ResetNormalState();
}

Sequence GameStateHome::SequenceMailboxIntro() {
    m_state.SetIsInTransition(true);
    Logging::LogIfDebug("Mailbox Platform Appears");
    const Ref<AquariumHermee> hermee = m_aquarium->Hermee();
    if (hermee) hermee->Owner()->SetActive(false);
    co_await SequenceAquariumExpand({SpecialSectionType::MAILBOX});
    if (hermee) {
        hermee->Owner()->SetLocalScale(0);
        hermee->Owner()->SetActive(true);
        Tween::Scale(hermee->Owner(), Vec3(1), 0.3f).Ease(EaseType::OUT_BOUNCE);
        Game::Particles()->Spawn("clamLand", hermee->Owner()->Position(), glm::identity<Quat>(), Vec3(3));
        co_await hermee->Jump(AquariumHermee::HermeeState::DEFAULT, false, 1, 0.5f, true);
    }
    co_await Seconds(1);
    m_state.SetIsInTransition(false);
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::MAILBOX_APPEAR, true, true);
    ResetNormalState();
}
