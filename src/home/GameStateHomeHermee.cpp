// Hermee's scenes at home: it hops with its news until the player touches the screen, then the gifting panel that
// fits opens.
#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumHermee.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/HomeTouch.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "live/gifts/ui/UIDialogGiftPanelReceived.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

void GameStateHome::EnterHermeeReadyForGift(const std::string&) {
    if (!m_hermeeReadyForGift.IsRunning())
        m_hermeeReadyForGift = Game::Instance()->StartSequence(SequenceHermeeReadyForGift());
}

void GameStateHome::EnterHermeeReadyForIntroduction(const std::string&) {
    if (!m_hermeeReadyForIntroduction.IsRunning()) {
        m_hermeeReadyForIntroduction = Game::Instance()->StartSequence(SequenceHermeeReadyForIntroduction());
    }
}

void GameStateHome::EnterHermeeReadyForKickback(const std::string&) {
    if (!m_hermeeReadyForKickback.IsRunning()) {
        m_hermeeReadyForKickback = Game::Instance()->StartSequence(SequenceHermeeReadyForKickback());
    }
}

void GameStateHome::EnterHermeeReadyForThankYou(const std::string&) {
    if (!m_hermeeReadyForThankYou.IsRunning()) {
        m_hermeeReadyForThankYou = Game::Instance()->StartSequence(SequenceHermeeReadyForThankYou());
    }
}

namespace {

/// World units above Hermee's feet for the tip of his words' tail: clear of his feelers at the top of a hop.
constexpr float HERMEE_WORDS_HEIGHT = 4.6f;

}  // namespace

Sequence GameStateHome::SequenceHermeeWaitsForATouch(std::string homeState, bool keepLowerPanelInput) {
    SetHomeState(homeState);
    const Ref<AquariumHermee> hermee = m_aquarium->Hermee();
    if (!hermee) co_return;
    Sound::StopMusic();
    Sound::Play("clamReady");
    m_fishControl->ScatterAll(hermee->Owner()->Position().x, FishMovementControl::FishScatterType::HORIZONTAL);
    if (homeState == HomeState::HERMEE_READYFORGIFT) {
        hermee->ToReadyForGiftState();
    } else if (homeState == HomeState::HERMEE_READYFORTHANKYOU) {
        hermee->ToReadyForThankYouMailState();
    } else {
        hermee->ToReadyForKickbackState();
    }
    SetCameraTarget(hermee->GetCameraTarget(), true);
    if (m_uiHome) {
        m_uiHome->ShowHermeeReady();
        // The counters stay in sight while Hermee waits, so that a home opened straight onto his scene (after a
        // relaunch, say) does not look stuck. The options stay shut until he is answered.
        m_uiHome->ShowTopBar();
        m_uiHome->DisableOptionsButton();
        if (!keepLowerPanelInput) m_uiHome->DisableLowerPanelInput();
    }
    co_await Seconds(0.5f);
    // A player does not know that Hermee waits for a touch: once the view has found him, words over his head say so,
    // the first time what he is for, and the touch that answers him puts them away.
    const char* words = homeState == HomeState::HERMEE_INTRODUCTION ? UIHome::HERMEE_LESSON : UIHome::HERMEE_NEWS;
    HomeTouch touched;
    co_await Until([&] {
        if (m_uiHome && hermee && Game::Camera()->IsOnTarget())
            m_uiHome->ShowHermeeWords(words, hermee->Owner()->Position() + Vec3(0, HERMEE_WORDS_HEIGHT, 0));
        return touched();
    });
    if (m_uiHome) m_uiHome->HideHermeeWords();
    if (!hermee) co_return;
    Game::Particles()->Spawn("clamSelect", hermee->Owner()->Position(), hermee->Owner()->Rotation());
    Sound::Play("clamTap");
}

Sequence GameStateHome::SequenceHermeeReadyForGift() {
    co_await SequenceHermeeWaitsForATouch(HomeState::HERMEE_READYFORGIFT, false);
    if (const Ref<AquariumHermee> hermee = m_aquarium->Hermee()) hermee->ToNormalState();
    co_await Seconds(1);
    co_await NextFrame();
    if (Game::GiftManager().HasPendingGifts() && Game::Ui()) {
        UIDialogSetup setup;
        setup.resourceId = UIDialogGiftPanelReceived::RESOURCE;
        // A player who came in through the link opens it before the mailbox tutorial, and gets shells.
        setup.action = [](DialogResult result) {
            if (result == DialogResult::OK) {
                Game::GiftManager().ProcessPendingGifts(!Game::Onboarding().HasTriggered("mailboxTutorial"));
            }
        };
        Game::Ui()->DialogManager().QueueDialog(std::move(setup));
        co_await Game::Ui()->DialogManager().CoWaitForDialogClose();
    }
    m_postAwardNavigation = PostAwardNavigationType::NONE;
    if (m_uiHome) m_uiHome->EnableLowerPanelInput();
    m_hermeeReadyForGift = {};
    SetHomeState(HomeState::NORMAL);
}

Sequence GameStateHome::SequenceHermeeHandsOver(std::string gameState) {
    co_await Seconds(1);
    if (const Ref<AquariumHermee> hermee = m_aquarium->Hermee()) hermee->ToNormalState();
    SwitchState(gameState);
}

Sequence GameStateHome::SequenceHermeeReadyForIntroduction() {
    co_await SequenceHermeeWaitsForATouch(HomeState::HERMEE_INTRODUCTION, true);
    co_await SequenceHermeeHandsOver("GIFTINGPANELINFO");
    m_hermeeReadyForIntroduction = {};
}

Sequence GameStateHome::SequenceHermeeReadyForKickback() {
    co_await SequenceHermeeWaitsForATouch(HomeState::HERMEE_READYFORKICKBACK, false);
    co_await SequenceHermeeHandsOver("GIFTINGPANEL");
    m_hermeeReadyForKickback = {};
}

Sequence GameStateHome::SequenceHermeeReadyForThankYou() {
    co_await SequenceHermeeWaitsForATouch(HomeState::HERMEE_READYFORTHANKYOU, false);
    co_await SequenceHermeeHandsOver("GIFTINGPANELTHANKYOU");
    m_hermeeReadyForThankYou = {};
}

void GameStateHome::UIToHermeeReadyForGiftState() {
    if (m_state.State() == HomeState::NORMAL) SetHomeState(HomeState::HERMEE_READYFORGIFT);
}

void GameStateHome::AttemptHermeeOpen() {
    if (const Ref<AquariumHermee> hermee = m_aquarium ? m_aquarium->Hermee() : nullptr) hermee->SetAwake(true);
    SwitchState("GIFTINGPANEL");
}
