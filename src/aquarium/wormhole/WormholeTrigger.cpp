/*
 * Shows one light of a wormhole as either pending, with marker and line, or complete, with the
 * light. SetTriggered switches between them at once or through SequenceTrigger, which stops the
 * music and time, flies the marker to the light and bounces the light in. The final trigger leaves
 * time and music stopped for whatever follows.
 */
#include "aquarium/wormhole/WormholeTrigger.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Easing.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "game/Game.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(WormholeTrigger);

void WormholeTrigger::Describe(Fields& fields) {
    fields("m_triggerLight", m_triggerLight);
    fields("m_triggerMarker", m_triggerMarker);
    fields("m_lineRenderer", m_lineRenderer);
    fields("m_isComplete", m_isComplete);
}

void WormholeTrigger::ShowStill() {
    if (m_triggerMarker) m_triggerMarker->Owner()->SetActive(!m_isComplete);
    if (m_lineRenderer) m_lineRenderer->Owner()->SetActive(!m_isComplete);
    if (m_triggerLight) m_triggerLight->Owner()->SetActive(m_isComplete);
}

void WormholeTrigger::SetTriggered(bool on, bool animate, bool isFinalTrigger) {
    // Set before the animation starts, so that Wormhole::SetTriggered already counts this light as
    // complete when another comes on meanwhile.
    m_isComplete = on;
    if (animate) {
        // Real time, since the sequence itself brings the time scale down to 0.
        Scheduler::Run(SequenceTrigger(isFinalTrigger), Segment::REAL_TIME);
    } else {
        ShowStill();
    }
}

void WormholeTrigger::SetTriggerPosition(Vec2 position) {
    if (m_triggerMarker) m_triggerMarker->Owner()->SetPosition({position, 0});
    if (m_lineRenderer) {
        m_lineRenderer->SetEnabled(true);
        m_lineRenderer->SetUseWorldSpace(true);
        // The line needs room for two points before either can be placed.
        m_lineRenderer->SetPositionCount(2);
        m_lineRenderer->SetPosition(LINE_INDEX_LIGHT, Owner()->Position());
        m_lineRenderer->SetPosition(LINE_INDEX_TRIG, {position, 0});
    }
}

void WormholeTrigger::SetColor(Color color) {
    if (m_lineRenderer) {
        m_lineRenderer->SetStartColor(color);
        m_lineRenderer->SetEndColor(color);
    }
    if (m_triggerLight) m_triggerLight->SetColor(color);
    if (m_triggerMarker) m_triggerMarker->SetColor(color);
}

void WormholeTrigger::Update() {
    if (m_triggerLight && m_triggerLight->Owner()->ActiveInHierarchy()) {
        m_triggerLight->SetColor(m_triggerLight->Color().WithAlpha(Random::Range(0.9f, 1.0f)));
    }
}

Sequence WormholeTrigger::SequenceTrigger(bool isFinalTrigger) {
    // Tested after waits, before members are touched, because the trigger may be destroyed while
    // the sequence sleeps.
    const Ref<WormholeTrigger> self = this;
    const bool game = Game::Instance() != nullptr;
    if (game && Game::Music()) Game::Music()->StopMusic();
    co_await RealSeconds(0.2f);
    // Halfway, at t = 0.25, the scale is 0.5. The loop counts unscaled time, or it would slow down
    // with the game and never end. Its last step lies short of 0, so the exact 0 is set after it.
    for (float t = 0; t < 0.5f; t += Time::UnscaledDelta()) {
        if (game) Game::Instance()->SlowMoEffect().SetTimeScale(1 - t / 0.5f);
        co_await NextFrame();
    }
    if (game) Game::Instance()->SlowMoEffect().SetTimeScale(0);
    co_await RealSeconds(0.4f);
    if (!self) co_return;
    if (Sound::Exists("liveEventBuild")) Sound::Play("liveEventBuild");
    const Vec3 from = m_triggerMarker ? m_triggerMarker->Owner()->Position() : Owner()->Position();
    const Vec3 to = m_triggerLight ? m_triggerLight->Owner()->Position() : Owner()->Position();
    for (float t = 0; t < 1; t += Time::UnscaledDelta()) {
        if (!self) co_return;
        // Fast first, then slowing: at t = 0.5 the marker has covered 1 - 0.25 = 0.75 of the way.
        const float eased = 1 - (1 - t) * (1 - t);
        const Vec3 at = from + (to - from) * eased;
        if (m_triggerMarker) m_triggerMarker->Owner()->SetPosition(at);
        if (m_lineRenderer && m_lineRenderer->PositionCount() > LINE_INDEX_TRIG)
            m_lineRenderer->SetPosition(LINE_INDEX_TRIG, at);
        co_await NextFrame();
    }
    if (!self) co_return;
    if (m_triggerLight) {
        m_triggerLight->Owner()->SetActive(true);
        m_triggerLight->Owner()->SetLocalScale(0);
        if (game && Game::Particles()) {
            // The burst takes the light's own colour, the event's.
            if (const Ref<EntityParticle> burst = Game::Particles()->Spawn(PARTICLE_LIGHT_ACTIVATE, to)) {
                burst->SetStartColour(m_triggerLight->Color().WithAlpha(1));
            }
        }
    }
    if (Sound::Exists("liveEventTrigger")) Sound::Play("liveEventTrigger");
    // After the final trigger the scale stays at 0, so what follows must run on unscaled time, as
    // Wormhole::DoSuperglow does.
    if (!isFinalTrigger && game) Game::Instance()->SlowMoEffect().SetTimeScale(1);
    for (float t = 0; t < 0.6f; t += Time::UnscaledDelta()) {
        if (!self) co_return;
        if (m_triggerLight) m_triggerLight->Owner()->SetLocalScale(Easing::Evaluate(EaseType::OUT_BOUNCE, t / 0.6f));
        co_await NextFrame();
    }
    // The last step evaluated lies short of 0.6 seconds, so the full size is set here.
    if (self && m_triggerLight) m_triggerLight->Owner()->SetLocalScale(1);
    if (!isFinalTrigger && game && Game::Music()) Game::Music()->PlayMusic("songPrizeMachine", true, 0.5f);
}
