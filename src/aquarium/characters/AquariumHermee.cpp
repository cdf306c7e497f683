/*
 * Plays Hermee's scenes as a small state machine around m_state. Entering a ready or attention
 * scene stops the old animation, wakes Hermee without naps, stores the state, changes the face and
 * starts a hop; each looping hop then asks BounceWhileReady for the next one, chosen by m_state.
 * The face must be set before the hop starts, because a change of face ends a hop. A tap on the
 * mailbox locks the lower panel, hops once and then opens the gifting panel that fits the state
 * Hermee was in.
 */
#include "aquarium/characters/AquariumHermee.h"

#include "aquarium/characters/ClamExpression.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "world/faces/CharacterFace.h"
#include "world/faces/SpringFollow.h"

REGISTER_TYPE(AquariumHermee);

namespace {

using State = AquariumHermee::HermeeState;
using Expr = AquariumHermee::HermeeExpressions;

}  // namespace

void AquariumHermee::Describe(Fields& fields) {
    AquariumCharacter::Describe(fields);
    fields("m_exclamationIcon", m_exclamationIcon);
    fields.Cue("m_soundOpen", m_soundOpen);
}

void AquariumHermee::Init() {
    if (m_topSpriteClosed) m_topSpriteClosed->Owner()->SetActive(true);
    for (const Ref<ClamExpression>& set : m_expressions) {
        // The springs of every expression are gathered once here, so that a change of face can
        // reset them all. The list is appended to and not cleared, so call Init once.
        for (const Ref<SpringFollow>& spring : set->GetComponentsInChildren<SpringFollow>(true))
            m_springFollow.push_back(spring);
    }
    InitCharacter();
    // Awake: the aquarium wakes it at once anyway, so it tosses no coin for a nap it would not take.
    SetAwake(true);
    for (const Ref<SpriteRenderer>& ripple : m_rippleMakers) ripple->Owner()->SetActive(false);
    SetExclamationState(false);
}

void AquariumHermee::SetExpressionIndex(int expression) {
    // Unlike the clam, a change of face snaps the body upright and ends a hop.
    m_body->SetLocalPosition(Vec3(0));
    m_body->SetLocalScale(1);
    m_body->SetLocalRotation(glm::identity<Quat>());
    Tween::CancelAll(m_body);
    AquariumCharacter::SetExpressionIndex(expression);
    // Reset after the base class has switched the face, and for all sets, not just the one now
    // shown.
    for (const Ref<SpringFollow>& spring : m_springFollow) {
        spring->ResetPos();
        spring->Init();
    }
    // The thank-you scene also uses the KICKBACK face, so it gets the excited disposition too; a
    // waiting gift stays calm.
    if (m_face)
        m_face->SetDispositionOverride(static_cast<Expr>(expression) == Expr::KICKBACK ? m_dispositionExcited
                                                                                       : m_dispositionCalm);
    StopHop();
}

void AquariumHermee::SetExclamationState(bool shown) {
    if (m_exclamationIcon) m_exclamationIcon->SetActive(shown);
}

// --- Ready scenes ---------------------------------------------------------------------------------------------------

void AquariumHermee::ToReady(HermeeState state, HermeeExpressions expression, bool exclamation) {
    // Asking again for the running scene leaves its hop and particle alone instead of restarting
    // them.
    if (m_state == state) return;
    StopCurrentAnimation();
    SetAwake(false);
    // Stored before BounceWhileReady, which picks the hop by m_state.
    m_state = state;
    SpawnReadyParticle();
    SetExpression(expression);
    BounceWhileReady();
    SetExclamationState(exclamation);
}

void AquariumHermee::ToReadyForGiftState() { ToReady(State::READY_FOR_GIFT, Expr::GIFT, false); }

void AquariumHermee::ToReadyForKickbackState() { ToReady(State::READY_FOR_KICKBACK, Expr::KICKBACK, false); }

void AquariumHermee::ToReadyForThankYouMailState() { ToReady(State::THANKYOU_MAIL, Expr::KICKBACK, true); }

void AquariumHermee::ToAttentionState() {
    // A waiting gift keeps its scene; a kickback or thank-you scene gives way to this one.
    if (m_state == State::READY_FOR_GIFT || m_state == State::ATTENTION) return;
    StopCurrentAnimation();
    SetAwake(false);
    m_state = State::ATTENTION;
    SetExpression(Expr::ATTENTION);
    BounceWhileReady();
    SetExclamationState(false);
}

void AquariumHermee::ToNormalState() {
    StopCurrentAnimation();
    SetAwake(true);
    SetExclamationState(false);
    ReleaseReadyParticle();
}

// --- Hops -----------------------------------------------------------------------------------------------------------

void AquariumHermee::BounceWhileReady() {
    switch (m_state) {
        case State::READY_FOR_KICKBACK:
        case State::THANKYOU_MAIL:
            // Jump reads its next state only for a single hop, so THANKYOU_MAIL stays in m_state
            // although READY_FOR_KICKBACK is passed.
            m_jumpAnimation = StartOnRoot(Jump(State::READY_FOR_KICKBACK, true, 1, 0.5f, true));
            break;
        case State::READY_FOR_GIFT:
            m_jumpAnimation = StartOnRoot(Jump(State::READY_FOR_GIFT, true, 1, 0.5f, true));
            break;
        // A slow, silent hop now and then, to say the mailbox misses the player.
        case State::ATTENTION: m_jumpAnimation = StartOnRoot(Jump(State::ATTENTION, true, 0.5f, 5, false)); break;
        // In other states no hop is started, which is how a loop ends once the state has moved on.
        default: break;
    }
}

Sequence AquariumHermee::Jump(HermeeState nextState, bool looping, float jumpHeight, float repeatDelay,
                              bool playSound) {
    co_await Hop(jumpHeight, playSound);
    if (looping) {
        co_await TimeManager::GetWait(repeatDelay);
        // Cleared first, because BounceWhileReady stores the next hop in the same handle.
        m_jumpAnimation = {};
        BounceWhileReady();
    } else {
        m_state = nextState;
        m_jumpAnimation = {};
    }
    co_await NextFrame();
}

void AquariumHermee::ReactNotReady() {
    if (m_jumpAnimation.IsRunning()) return;
    Tween::CancelAll(m_body);
    // The present state is handed over as the one to return to, so it must be read before the next
    // line writes ANIMATING.
    m_jumpAnimation = StartOnRoot(Jump(m_state, false, 1, 0.5f, true));
    m_state = State::ANIMATING;
}

// --- The mailbox ----------------------------------------------------------------------------------------------------

void AquariumHermee::OpenMailbox() {
    SetExclamationState(false);
    // A second tap leaves here, before the input is locked or another hop begins.
    if (m_showMailbox.IsRunning()) return;
    const Ref<GameStateHome> home = Home();
    if (const Ref<UIHome> ui = home ? home->UiHome() : nullptr) ui->DisableLowerPanelInput();
    m_showMailbox = StartOnRoot(SequenceOpenMailbox());
}

Sequence AquariumHermee::SequenceOpenMailbox() {
    Logging::LogIfDebug("Hermee: the mailbox opens");
    // Kept now, because the single hop below ends by writing DEFAULT and the choice of panel
    // depends on the earlier state.
    const HermeeState was = m_state;
    SetAwake(true);
    co_await Jump(State::DEFAULT, false, 0.5f, 0, true);
    const Ref<GameStateHome> home = Home();
    if (const Ref<UIHome> ui = home ? home->UiHome() : nullptr) {
        if (was == State::THANKYOU_MAIL) {
            ui->OnClickedGiftingPanelThankYou();
        } else {
            ui->OnClickedGiftingPanel();
        }
        // Offline no panel opens, only a notice: the home's buttons must work again.
        const Ref<GameStateMachine> machine = Game::State();
        if (machine && machine->CurrentStateID() == GameStateHome::ID) ui->EnableLowerPanelInput();
    }
    m_showMailbox = {};
}
