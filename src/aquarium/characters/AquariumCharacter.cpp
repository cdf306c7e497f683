/*
 * Shared behaviour of the aquarium's characters: looking about, falling asleep and waking, and
 * hopping. A raw state number says whether the character is awake (0), asleep or between the two,
 * and m_shared supplies the other state numbers and the expressions that go with them. Naps run as
 * sequences of timed steps, one at a time through m_currentAnimation, while a hop has its own
 * handle. Sequences are started on the game, not on the character, so OnDestroyed stops them and
 * long ones check after a wait that the body still exists.
 */
#include "aquarium/characters/AquariumCharacter.h"

#include <cmath>

#include "aquarium/characters/ClamExpression.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/entities/EntityExtensions.h"
#include "world/faces/CharacterDisposition.h"
#include "world/faces/CharacterEye.h"
#include "world/faces/CharacterEyeTemplate.h"
#include "world/faces/CharacterFace.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

using Expression = CharacterDisposition::ExpressionType;

/// Degrees of a sleepy sway, to either side.
float SwayAngle() { return Random::Range(3.0f, 6.0f) * (Random::Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f); }

}  // namespace

// Null while there is no game or no state machine, as can happen during shutdown, so callers test
// the result.
Ref<GameStateHome> AquariumCharacter::Home() {
    const Ref<GameStateMachine> machine = Game::Instance() ? Game::State() : nullptr;
    return machine ? machine->StateHome() : nullptr;
}

// Without a game the sequence is dropped and an empty handle comes back.
SequenceHandle AquariumCharacter::StartOnRoot(Sequence sequence) {
    return Game::Instance() ? Game::Instance()->StartSequence(std::move(sequence)) : SequenceHandle{};
}

void AquariumCharacter::Describe(Fields& fields) {
    fields("m_sortingGroup", m_sortingGroup);
    fields.Required("m_body", m_body);
    fields("m_topSpriteClosed", m_topSpriteClosed);
    fields("m_bottomSprite", m_bottomSprite);
    fields("m_eyeTemplates", m_eyeTemplates);
    fields("m_dispositionCalm", m_dispositionCalm);
    fields("m_dispositionExcited", m_dispositionExcited);
    fields("m_face", m_face);
    fields("m_sleepEffect", m_sleepEffect);
    fields("m_ui", m_ui);
    fields("m_texts", m_texts);
    fields("m_rippleMakers", m_rippleMakers);
    fields("m_expressions", m_expressions);
}

// The eyes and dispositions are initialised before the face, which is then built from them. The
// eye templates are switched off last, once the face has been given them.
void AquariumCharacter::InitCharacter() {
    for (const Ref<CharacterEyeTemplate>& eye : m_eyeTemplates) eye->Init();
    if (m_dispositionCalm) m_dispositionCalm->Init();
    if (m_dispositionExcited) m_dispositionExcited->Init();
    if (m_face) {
        m_face->Init();
        m_face->InitTemplate(this, m_dispositionCalm, m_eyeTemplates);
    }
    for (const Ref<CharacterEyeTemplate>& eye : m_eyeTemplates) eye->Owner()->SetActive(false);
}

Vec2 AquariumCharacter::GetPosition() { return Owner()->Position2D(); }

// An empty target is ignored and the character keeps looking where it did. Time and expression
// fall back to 1 second and IDLE here, while the overload for a point hands the empty values on to
// the face.
void AquariumCharacter::SetLookTarget(Ref<SceneObject> target, std::optional<float> time,
                                      std::optional<Expression> type) {
    if (m_face && target) m_face->SetLookTarget(target, time.value_or(1.0f), type.value_or(Expression::IDLE));
}

void AquariumCharacter::SetLookTarget(Vec2 point, std::optional<float> time, std::optional<Expression> type) {
    if (m_face) m_face->SetLookTarget(point, time, type);
}

// Whatever the event is, the character glances at its place for half a second.
void AquariumCharacter::OnAquariumEvent(AquariumEventType, Vec2 point) { SetLookTarget(point, 0.5f, Expression::IDLE); }

void AquariumCharacter::BringToFront(bool front) {
    if (m_sortingGroup) m_sortingGroup->SetSortingLayerName(front ? "FrontOfUI" : "AquariumFront2");
    // The eyes' masks are updated after the layer has changed, so that they follow the new one.
    for (const Ref<CharacterEye>& eye : GetComponentsInChildren<CharacterEye>(true)) eye->UpdateMask();
}

void AquariumCharacter::SetSkin(const AquariumSkin* skin) {
    if (!skin) return;
    for (const Ref<WorldLabel>& text : m_texts) {
        if (text) text->SetColor(skin->ClamTextColor());
    }
}

void AquariumCharacter::Wobble() {
    Tween::CancelAll(Owner());
    const float s = Random::Range(0.9f, 0.95f);
    // Squashes the body while keeping its area: with s = 0.9 it becomes about 1.11 wide and 0.9
    // tall, then springs back to 1.
    m_body->SetLocalScale({1 / s, s, 1});
    Tween::Scale(m_body, Vec3(1), 0.7f).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
}

// Shows one expression and hides the others. An index outside the list hides them all, and it is
// remembered all the same.
void AquariumCharacter::SetExpressionIndex(int expression) {
    for (int i = 0; i < static_cast<int>(m_expressions.size()); ++i) {
        if (m_expressions[i]) m_expressions[i]->Owner()->SetActive(i == expression);
    }
    m_currentExpression = expression;
}

// --- Lifecycle ------------------------------------------------------------------------------------------------------

void AquariumCharacter::OnEnabled() {
    // The flag is set only if there was a home state to register with, so OnDisabled knows whether
    // there is anything to undo.
    if (const Ref<GameStateHome> home = Home()) {
        home->RegisterOnSecond(Action<>(this, &AquariumCharacter::OnSecond));
        m_registered = true;
    }
}

void AquariumCharacter::OnDisabled() {
    if (!m_registered) return;
    // The action is built again from the same object and method as in OnEnabled; the two must stay
    // alike for the registration to be found. The home state may already be gone, and the flag is
    // cleared either way.
    if (const Ref<GameStateHome> home = Home()) home->UnregisterOnSecond(Action<>(this, &AquariumCharacter::OnSecond));
    m_registered = false;
}

void AquariumCharacter::Update() {
    if (m_face) m_face->UpdateFace();
}

// Tweens and sequences live outside this object, so each has to be ended here or it would go on
// working on a destroyed character.
void AquariumCharacter::OnDestroyed() {
    Tween::CancelAll(Owner());
    if (m_body) Tween::CancelAll(m_body);
    m_currentAnimation.Stop();
    m_jumpAnimation.Stop();
    if (m_face) m_face->Despawn();
}

// --- Naps -----------------------------------------------------------------------------------------------------------

void AquariumCharacter::StopCurrentAnimation() {
    // The sequence is stopped before the tweens are cancelled, so that it cannot start new ones
    // afterwards. The owner then eases back to scale 1 and no rotation from wherever it was.
    m_currentAnimation.Stop();
    Tween::CancelAll(Owner());
    Tween::Scale(Owner(), Vec3(1), 0.3f).Ease(EaseType::IN_OUT_QUAD);
    Tween::RotateZ(Owner(), 0, 0.3f).Ease(EaseType::OUT_ELASTIC);
}

// The only way a nap sequence is started: the old one ends first, so two never move the character
// at once.
void AquariumCharacter::SetNewAnimation(Sequence animation) {
    StopCurrentAnimation();
    m_currentAnimation = StartOnRoot(std::move(animation));
}

// Puts the character in the awake state at once, without the waking movements. `allowSleep`
// decides whether MaybeNapOrWake may act from now on.
void AquariumCharacter::SetAwakeShared(bool allowSleep) {
    StopCurrentAnimation();
    SetExpressionIndex(0);
    SetRawState(0);  // The awake state of both characters.
    Tween::Scale(Owner(), Vec3(1), 0.4f).Ease(EaseType::OUT_BACK);
    m_allowRandomNaps = allowSleep;
    if (m_sleepEffect) m_sleepEffect->Owner()->SetActive(false);
    HideStatusIcons();
}

// The counterpart of SetAwakeShared. The same flag, m_allowRandomNaps, here permits waking at
// random, since it governs both directions.
void AquariumCharacter::SetAsleepShared(bool allowWakeUps) {
    SetExpressionIndex(m_shared.expressionAsleep);
    SetRawState(m_shared.sleeping);
    m_currentAnimation.Stop();
    if (m_sleepEffect) {
        // Clearing first removes particles left from an earlier nap, and the object has to be
        // active before it plays.
        m_sleepEffect->Clear();
        m_sleepEffect->Owner()->SetActive(true);
        m_sleepEffect->Play();
    }
    SetNewAnimation(SequenceSleep());
    m_allowRandomNaps = allowWakeUps;
}

Sequence AquariumCharacter::FallAsleepShared(bool allowRandomWakeUps) {
    if (RawState() == m_shared.sleeping) co_return;
    StopCurrentAnimation();
    co_await SequenceDrowsy();
    SetAsleepShared(allowRandomWakeUps);
}

// Acts only on a sleeping character; one that is awake or still nodding off is left as it is. The
// waits add up to 0.2 + 0.1 + 0.2 = 0.5 seconds.
Sequence AquariumCharacter::WakeUpShared(bool allowRandomNaps) {
    if (RawState() != m_shared.sleeping) co_return;
    StopCurrentAnimation();
    co_await SequenceWakeUp();
    SetAwakeShared(allowRandomNaps);
}

void AquariumCharacter::Tilt(Ref<SceneObject> body, float seconds) {
    Tween::RotateZ(body, SwayAngle(), seconds).Ease(EaseType::IN_OUT_CUBIC);
}

Sequence AquariumCharacter::SequenceDrowsy() {
    const int drowsy = m_shared.expressionDrowsy, asleep = m_shared.expressionAsleep;
    // The in-between state is neither awake nor asleep, so MaybeNapOrWake starts nothing while
    // this runs.
    SetRawState(m_shared.animating);
    SetExpressionIndex(drowsy);
    Tween::Scale(Owner(), Vec3(1), 0.5f).Ease(EaseType::IN_OUT_QUAD);
    Tilt(m_body, 0.3f);
    co_await TimeManager::GetWait(0.3f);
    Tween::RotateZ(m_body, 0, 1).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
    // The eyes blink shut, slower each time.
    const std::pair<bool, float> blinks[] = {{true, 0.1f},   {false, 0.3f}, {true, 0.08f},
                                             {false, 0.15f}, {true, 0.08f}, {false, 0.4f}};
    // The eyes are shut for 0.1, 0.08 and 0.08 seconds and half open for 0.3, 0.15 and 0.4 in
    // between. The last entry leaves them half open; SetAsleepShared then closes them for good.
    for (const auto& [shut, seconds] : blinks) {
        SetExpressionIndex(shut ? asleep : drowsy);
        co_await TimeManager::GetWait(seconds);
    }
}

Sequence AquariumCharacter::SequenceWakeUp() {
    SetRawState(m_shared.animating);
    SetExpressionIndex(m_shared.expressionDrowsy);
    Tween::Scale(Owner(), Vec3(1), 0.5f).Ease(EaseType::IN_OUT_QUAD);
    Tilt(m_body, 0.3f);
    co_await TimeManager::GetWait(0.2f);
    Tween::RotateZ(m_body, 0, 1).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
    // One short blink of 0.1 seconds, after which the eyes stay drowsy until SetAwakeShared shows
    // the awake face.
    SetExpressionIndex(m_shared.expressionAsleep);
    co_await TimeManager::GetWait(0.1f);
    SetExpressionIndex(m_shared.expressionDrowsy);
    co_await TimeManager::GetWait(0.2f);
}

// Breathes for as long as the body exists, so it ends through its handle and not by itself. One
// breath lasts 4 seconds: 2 growing narrow and tall, 2 growing wide and low.
Sequence AquariumCharacter::SequenceSleep() {
    const Ref<SceneObject> body = m_body;
    Tween::CancelAll(body);
    while (body) {
        Tween::Scale(body, Vec3(0.96f, 1.04f, 1), 2).Ease(EaseType::IN_OUT_QUAD);
        co_await TimeManager::GetWait(2);
        // The body can be destroyed during any wait, so it is tested again before each use.
        if (!body) break;
        Tween::Scale(body, Vec3(1.04f, 0.96f, 1), 2).Ease(EaseType::IN_OUT_QUAD);
        // About one breath in five has a shrug, which lengthens that breath by 0.3 to 2.3 seconds.
        if (Random::Range(0.0f, 1.0f) > 0.8f) {
            // Now and then a shrug in its sleep.
            co_await TimeManager::GetWait(Random::Range(0.0f, 2.0f));
            if (!body) break;
            Tilt(body, 0.3f);
            co_await TimeManager::GetWait(0.3f);
            if (!body) break;
            Tween::RotateZ(body, 0, 0.7f).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
        }
        co_await TimeManager::GetWait(2);
    }
}

// Each call gives an awake character a chance of about 3 in 100 to nod off and a sleeping one
// about 2 in 100 to wake. Passing true on keeps the random naps going afterwards.
void AquariumCharacter::MaybeNapOrWake() {
    if (!m_allowRandomNaps) return;
    if (RawState() == 0 && Random::Range(0.0f, 1.0f) > 0.97f) {
        SetNewAnimation(FallAsleepShared(true));
    } else if (RawState() == m_shared.sleeping && Random::Range(0.0f, 1.0f) > 0.98f) {
        SetNewAnimation(WakeUpShared(true));
    }
}

// --- Hops -----------------------------------------------------------------------------------------------------------

Sequence AquariumCharacter::Hop(float height, bool sounds) {
    // A hop has three parts: a quick rise, a fall timed by the height reached, and a landing that
    // squashes and settles the body.
    const Ref<SceneObject> body = m_body;
    const float h = body->LocalPosition().y;
    // The rise is shorter when the body is already off the ground: 0.1 seconds from a height of 0,
    // 0.08 from a height of 10.
    const float rise = (1 - 0.02f * h) * 0.1f;
    Tween::MoveLocal(body, {0, h + height, 0}, rise).Ease(EaseType::OUT_CUBIC);
    if (sounds) Sound::Play("basicImpact");
    const float tilt = Random::Range(-10.0f, 10.0f);
    Tween::RotateZ(body, tilt, 0.2f);
    co_await TimeManager::GetWait(rise);
    if (!body) co_return;

    // Higher hops fall longer, but less than in proportion: 0.09 seconds from a height of 1, about
    // 0.24 from 4. The height is held at zero or more because a fractional power of a negative
    // number is not a number.
    const float fall = std::pow(std::max(body->LocalPosition().y, 0.0f), 0.7f) * 0.09f;
    Tween::MoveLocal(body, Vec3(0), fall).Ease(EaseType::IN_CUBIC);
    co_await TimeManager::GetWait(fall);
    if (!body) co_return;

    if (sounds) Sound::Play("clamImpact");
    if (Game::Instance() && Game::Particles()) Game::Particles()->Spawn("clamLand", Owner()->Position());
    if (VibratesOnLanding() && Game::Instance()) Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::MEDIUM);
    // Ends what is left of the rise, fall and tilt, so that they do not work against the landing
    // tweens below.
    Tween::CancelAll(body);
    body->SetLocalScale(1);
    Tween::RotateZ(body, 0, 0.6f).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
    // A straight landing squashes the most: a tilt of 0 gives 0.1, so 1.1 wide and 0.9 tall, a
    // tilt of 5 gives 0.05 and one of 10 nothing. The divisor matches the tilt's range of 10 to
    // either side, which keeps the result from going negative.
    const float s = (1 - std::abs(tilt) / 10) * 0.1f;
    Tween::Scale(body, Vec3(1), 0.6f).From(Vec3(1 + s, 1 - s, 1)).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
    Tween::MoveLocal(body, Vec3(0), 0.5f).Ease(EaseType::OUT_BOUNCE);
    m_lastFallTime = fall;
}

// The handle is emptied as well, so nothing refers to the stopped hop any more.
void AquariumCharacter::StopHop() {
    m_jumpAnimation.Stop();
    m_jumpAnimation = {};
}

// Keeps at most one ready particle: while the last one is still alive, another call does nothing.
void AquariumCharacter::SpawnReadyParticle() {
    if (EntityExtensions::NotNullOrDespawned(m_readyParticle) || !Game::Instance() || !Game::Particles()) return;
    m_readyParticle = Game::Particles()->Spawn("clamReady", Owner()->Position());
}

void AquariumCharacter::ReleaseReadyParticle() {
    // The particle may have despawned by itself, so it is despawned only if it is still alive.
    // Clearing the reference lets the next SpawnReadyParticle start afresh.
    if (EntityExtensions::NotNullOrDespawned(m_readyParticle)) m_readyParticle->Despawn();
    m_readyParticle = nullptr;
}
