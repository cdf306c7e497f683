#include "aquarium/characters/AquariumClam.h"

#include <algorithm>

#include "aquarium/characters/ClamExpression.h"
#include "aquarium/characters/ClamPearl.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITimerText.h"
#include "world/faces/CharacterFace.h"

REGISTER_TYPE(AquariumClam);

namespace {

using State = AquariumClam::ClamState;
using Expr = AquariumClam::ClamExpressions;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->Owner()->SetActive(active);
}

}  // namespace

void AquariumClam::Describe(Fields& fields) {
    AquariumCharacter::Describe(fields);
    fields.Required("m_topSpriteOpen", m_topSpriteOpen);
    fields("m_pearls", m_pearls);
    fields("m_pearlPresent", m_pearlPresent);
    fields.Cue("m_soundOpen", m_soundOpen);
    fields("m_faceOpenTransform", m_faceOpenTransform);
    fields("m_readyToChatIcon", m_readyToChatIcon);
    fields("m_clamChallengeIcon", m_clamChallengeIcon);
    fields("m_glasses", m_glasses);
    fields("m_timeTillReady", m_timeTillReady);
    fields("m_timeTillReadyKoreanStyle", m_timeTillReadyKoreanStyle);
    fields("m_timeTillReadyChallenge", m_timeTillReadyChallenge);
    fields("m_timeTillReadyChallengeKorean", m_timeTillReadyChallengeKorean);
    fields("m_clamChallengeName", m_clamChallengeName);
    fields("m_namePlaque", m_namePlaque);
    fields("m_pearlPositions", m_pearlPositions);
}

void AquariumClam::Init() {
    for (const Ref<ClamPearl>& pearl : m_pearls) pearl->Init();
    if (m_pearlPresent) m_pearlPresent->Init();
    if (m_topSpriteClosed) m_topSpriteClosed->Owner()->SetActive(true);
    m_topSpriteOpen->Owner()->SetActive(false);
    if (m_face) m_faceRestPosition = m_face->Owner()->LocalPosition();
    InitCharacter();
    m_pearlPositions2[0] = (m_pearlPositions[0] + m_pearlPositions[1]) * 0.5f;
    m_pearlPositions2[1] = (m_pearlPositions[1] + m_pearlPositions[2]) * 0.5f;
    if (Random::Range(0.0f, 1.0f) > 0.5f) {
        SetAsleep(true);
    } else {
        SetAwake(true);
    }
    for (const Ref<SpriteRenderer>& ripple : m_rippleMakers) SetActive(ripple, false);
    HideStatusIcons();
    HideCountdowns();
    if (Game::Instance()) {
        FeatureManager& features = GameOrvex::FeatureManager();
        features.ListenForGameFeatureEvent("OnClamChallengeStarted", {this, &AquariumClam::OnClamChallengeStarted});
        features.ListenForGameFeatureEvent("OnClamChallengeComplete", {this, &AquariumClam::OnChallengeOrEventOver});
        features.ListenForGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActive,
                                           {this, &AquariumClam::OnChallengeOrEventOver});
        features.ListenForGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventComplete,
                                           {this, &AquariumClam::OnChallengeOrEventOver});
    }
    SetActive(m_namePlaque, true);
}

void AquariumClam::OnClamChallengeStarted() { m_showChallengeTimer = false; }

void AquariumClam::OnChallengeOrEventOver() {
    DisableClamChallengeIcon();
    m_state = State::DEFAULT;
}

// --- Looks ----------------------------------------------------------------------------------------------------------

void AquariumClam::SetExpression(ClamExpressions expression) { SetExpressionIndex(static_cast<int>(expression)); }

void AquariumClam::SetExpressionIndex(int expression) {
    AquariumCharacter::SetExpressionIndex(expression);
    const Expr e = static_cast<Expr>(expression);
    if (m_face)
        m_face->SetDispositionOverride(e == Expr::OPEN || e == Expr::EXCITED ? m_dispositionExcited
                                                                             : m_dispositionCalm);
}

Vec2 AquariumClam::GetCameraTarget() const { return Owner()->Position2D() + m_pearlPositions[INDEX_MIDDLE_PEARL]; }

std::pair<float, float> AquariumClam::SpeakerSpan() const {
    const float x = Owner()->Position2D().x;
    std::pair<float, float> span{x, x};
    const auto take = [&span](const Bounds& bounds) {
        span.first = std::min(span.first, bounds.Min().x);
        span.second = std::max(span.second, bounds.Max().x);
    };
    for (const Ref<SceneObject>& part : {m_body, m_ui}) {
        if (!part || !part->ActiveInHierarchy()) continue;
        for (const Ref<SpriteRenderer>& sprite : part->GetComponentsInChildren<SpriteRenderer>())
            take(sprite->WorldBounds());
    }
    // The name comes back as soon as the prize is ready, which may be while the clam speaks.
    if (const Ref<SpriteRenderer> name = m_namePlaque ? m_namePlaque->GetComponent<SpriteRenderer>() : nullptr)
        take(name->WorldBounds());
    return span;
}

Ref<ClamPearl> AquariumClam::GetActivePearlByIndex(int index) const {
    if (index < 0 || index >= GetNumPearls()) return nullptr;
    const Ref<ClamPearl>& pearl = m_pearls[static_cast<size_t>(index)];
    return pearl && pearl->Owner()->ActiveSelf() ? pearl : nullptr;
}

bool AquariumClam::CanChat() const {
    return m_state == State::DEFAULT || m_state == State::SLEEPING || m_state == State::READY_TO_CHAT ||
           m_state == State::GIVE_CLAM_CHALLENGE;
}

void AquariumClam::SetAccessory(Ref<SceneObject> accessoryTemplate) {
    if (m_accessory) Destroy(m_accessory);
    m_accessory = nullptr;
    if (!accessoryTemplate || !m_topSpriteClosed) return;
    const Vec3 offset = accessoryTemplate->LocalPosition();
    m_accessory = Instantiate(accessoryTemplate, m_topSpriteClosed->Owner());
    m_accessory->SetLocalPosition(offset);
}

// --- Status icons ---------------------------------------------------------------------------------------------------

void AquariumClam::HideStatusIcons() {
    DisableChatIcon();
    DisableClamChallengeIcon();
}

void AquariumClam::DisableClamChallengeIcon() { SetActive(m_clamChallengeIcon, false); }

void AquariumClam::DisableChatIcon() { SetActive(m_readyToChatIcon, false); }

void AquariumClam::EnableClamStatusIcons() {
    if (m_state == State::GIVE_CLAM_CHALLENGE) {
        SetActive(m_clamChallengeIcon, true);
        SetActive(m_readyToChatIcon, false);
    } else if (m_state == State::READY_TO_CHAT) {
        SetActive(m_readyToChatIcon, true);
        SetActive(m_clamChallengeIcon, false);
    }
}

void AquariumClam::EnableClamChallengeMission() {
    if (m_state == State::READY_TO_CHAT) return;
    m_state = State::GIVE_CLAM_CHALLENGE;
    EnableClamStatusIcons();
}

// --- Hops -----------------------------------------------------------------------------------------------------------

Sequence AquariumClam::Jump(ClamState nextState, bool looping) {
    co_await Hop(1, true);
    if (m_lastFallTime > 0.4f) {
        if (const Ref<GameStateHome> home = Home()) home->DoClamFall();
    }
    co_await TimeManager::GetWait(0.5f);
    if (looping) {
        BounceWhileReady();
    } else if (nextState != State::ANIMATING) {
        // A hop never brings back ANIMATING: a nap or a wake-up that was under way sets the state itself.
        m_state = nextState;
    }
    co_await NextFrame();
}

void AquariumClam::ReactNotReady() {
    Tween::CancelAll(m_body);
    // A tap during a tap hop keeps the state that the first hop remembered.
    const bool tapHopRunning = m_jumpAnimation.IsRunning() && m_state == State::ANIMATING;
    const ClamState back = tapHopRunning ? m_tapHopReturn : m_state;
    StopHop();
    m_tapHopReturn = back;
    m_jumpAnimation = StartOnRoot(Jump(back, false));
    m_state = State::ANIMATING;
}

void AquariumClam::BounceWhileReady() {
    if (m_state == State::READY_TO_OPEN) m_jumpAnimation = StartOnRoot(Jump(State::READY_TO_OPEN, true));
}

void AquariumClam::ToReady() {
    if (m_state == State::READY_TO_OPEN) return;
    StopCurrentAnimation();
    SetAwake(false);
    m_state = State::READY_TO_OPEN;
    SpawnReadyParticle();
    SetExpression(Expr::EXCITED);
    BounceWhileReady();
    HideStatusIcons();
}

// --- Chat -----------------------------------------------------------------------------------------------------------

Sequence AquariumClam::ToChat() {
    co_await WakeUp(false);
    HideStatusIcons();
    StopCurrentAnimation();
    m_state = State::CHATTING;
    co_await NextFrame();
}

void AquariumClam::FinishClamChat() {
    // The last line was a calm one: back to sleep.
    if (CurrentExpression() == Expr::ASLEEP) {
        SetAsleep(true);
    } else {
        SetAwake(true);
    }
}

// --- Once a second --------------------------------------------------------------------------------------------------

bool AquariumClam::WantsChallengeChat() const {
    if (!Game::Instance()) return false;
    const LiveEventPelluna* liveEvents = Game::LiveEvents();
    if (liveEvents && liveEvents->IsEventActive()) return false;
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    return challenges && challenges->ShouldShowClamChat();
}

void AquariumClam::OnSecond() {
    if (m_state != State::GIVE_CLAM_CHALLENGE) DisableClamChallengeIcon();
    const Ref<GameStateHome> home = Home();
    const bool inCollection = home && home->IsInCollection();
    const Ref<OfferManager> offers = Game::Instance() ? Game::Offers() : nullptr;
    if (offers && offers->IsReadyForClamChat() && CanChat() && !inCollection) {
        m_state = State::READY_TO_CHAT;
        EnableClamStatusIcons();
    } else if (WantsChallengeChat() && !inCollection) {
        if (m_state != State::READY_TO_CHAT) {
            m_state = State::GIVE_CLAM_CHALLENGE;
            EnableClamStatusIcons();
        }
    } else {
        MaybeNapOrWake();
    }

    if (!Game::Instance() || !Game::Onboarding().HasTriggered("shells") || !offers) return;
    if (offers->GetClamPrize().IsReadyToOpen()) {
        if (m_namePlaque && m_namePlaque->ActiveSelf()) return;
        SetActive(m_namePlaque, true);
        HideCountdowns();
        SetActive(m_clamChallengeName, false);
        return;
    }
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    const LiveEventPelluna* liveEvents = Game::LiveEvents();
    const bool eventActive = liveEvents && liveEvents->IsEventActive();
    if (m_state == State::CHATTING || m_state == State::READY_TO_CHAT || !challenges ||
        !challenges->ShouldShowClamName() || eventActive) {
        SetActive(m_clamChallengeName, false);
        SetActive(m_namePlaque, false);
        if (challenges && challenges->HasActiveClamChallange()) {
            m_showChallengeTimer = false;
        } else if (challenges && challenges->CanPlayClamChallenges() &&
                   challenges->GetTimeUntilNextChallenge() > TimeSpan{} && ++m_showTimer >= SHOW_TIME) {
            m_showTimer = 0;
            m_showChallengeTimer = !m_showChallengeTimer;
        }
        ShowClamTimers();
        return;
    }
    SetActive(m_clamChallengeName, true);
    SetActive(m_namePlaque, false);
    HideCountdowns();
}

bool AquariumClam::IsKoreanLayout() const { return StringTable::GetLanguageCode() == "ko"; }

void AquariumClam::HideCountdowns() {
    SetActive(m_timeTillReady, false);
    SetActive(m_timeTillReadyKoreanStyle, false);
    SetActive(m_timeTillReadyChallenge, false);
    SetActive(m_timeTillReadyChallengeKorean, false);
}

void AquariumClam::ShowClamTimers() {
    const bool korean = IsKoreanLayout();
    if (m_showChallengeTimer) {
        SetActive(m_timeTillReady, false);
        SetActive(m_timeTillReadyKoreanStyle, false);
        SetActive(m_timeTillReadyChallenge, !korean);
        SetActive(m_timeTillReadyChallengeKorean, korean);
        const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
        const TimeSpan left = challenges ? challenges->GetTimeUntilNextChallenge() : TimeSpan{};
        for (const Ref<UITimerText>& timer : {m_timeTillReadyChallenge, m_timeTillReadyChallengeKorean}) {
            if (timer) timer->Set(left, false, 3, true);
        }
        return;
    }
    SetActive(m_timeTillReadyChallenge, false);
    SetActive(m_timeTillReadyChallengeKorean, false);
    SetActive(m_timeTillReady, !korean);
    SetActive(m_timeTillReadyKoreanStyle, korean);
    const TimeSpan left = Game::Offers()->GetClamPrize().GetTimeTillClamHatch(true);
    for (const Ref<UITimerText>& timer : {m_timeTillReady, m_timeTillReadyKoreanStyle}) {
        if (timer) timer->Set(left, false, 2, true);
    }
}
