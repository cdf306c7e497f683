/*
 * Shows the multiplier as a bar on the HUD and lets it act on pickups in the world. Activate
 * places the bar at the fish's height and starts the slide and the growth, while Update pulses the
 * glow and moves the trigger under the bar. Contacts go from the trigger's own component to
 * OnTriggerEnter here, which marks the pickup. Deactivate shrinks the bar and leaves the switching
 * off to Hide once the fade is over.
 */
#include "level/ui/MultiplierBar.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "level/entities/LevelEntPickup.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(MultiplierBar);
REGISTER_TYPE(MultiplierBarTrigger);

void MultiplierBar::Describe(Fields& fields) {
    fields.Required("m_rectTransform", m_rectTransform);
    fields.Required("m_scaler", m_scaler);
    fields.Required("m_multiplierSpriteGlow", m_multiplierSpriteGlow);
    fields.Required("m_multiplierSprite", m_multiplierSprite);
    fields.Required("m_gradient", m_gradient);
    fields("m_particles", m_particles);
    fields.Required("m_2xRectTransform", m_2xRectTransform);
    fields.Required("m_trigger", m_trigger);
}

void MultiplierBar::OnCreated() {
    // The trigger lives in the world, beside the level's pickups.
    m_trigger->SetParent(nullptr, true);
    // The contacts arrive at the trigger's object, not at the bar, so a component there has to
    // forward them. Without m_bar it drops them.
    m_trigger->AddComponent<MultiplierBarTrigger>()->m_bar = this;
    m_trigger->SetActive(false);
}

Vec3 MultiplierBar::HudToWorld(Ref<SceneObject> hudObject) {
    const Ref<Canvas> canvas = hudObject->GetComponentInParent<Canvas>();
    if (!Game::Instance() || !Game::Camera() || !canvas || !canvas->WorldCamera()) return Vec3(0);
    const Vec3 screen = canvas->WorldCamera()->WorldToScreenPoint(hudObject->Position());
    const Ref<::Camera> camera = Game::Camera()->GetCamera();
    // The distance from the camera to the plane z = 0, for a camera that looks along z: at z = -10
    // the depth is 10. The z of the result is then set to 0 outright.
    const float depth = -camera->Owner()->Position().z;
    const Vec3 world = camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, depth));
    return Vec3(world.x, world.y, 0);
}

void MultiplierBar::PlaceTrigger() {
    if (m_trigger) m_trigger->SetPosition(HudToWorld(m_rectTransform->Owner()));
}

void MultiplierBar::Activate() {
    m_rectTransform->Owner()->SetActive(true);
    m_2xRectTransform->Owner()->SetActive(true);
    Owner()->SetActive(true);
    m_trigger->SetActive(true);
    const Ref<Fish> fish = Game::Instance() ? Game::Player() : nullptr;
    const Ref<Canvas> canvas = Owner()->GetComponentInParent<Canvas>();
    if (fish && canvas && canvas->WorldCamera()) {
        // Starts at the fish's height, across the middle of the view.
        const Ref<::Camera> camera = Game::Camera()->GetCamera();
        const Vec3 world(Game::Camera()->Position().x, fish->Owner()->Position().y, 0);
        const Vec3 screen = camera->WorldToScreenPoint(world);
        // The depth is how far the bar lies from the HUD's camera along z. Just the y of the
        // result is used, so both parts keep their own x and z.
        const Vec3 hud = canvas->WorldCamera()->ScreenToWorldPoint(Vec3(
            screen.x, screen.y, m_rectTransform->Owner()->Position().z - canvas->WorldCamera()->Owner()->Position().z));
        m_rectTransform->Owner()->SetPosition(
            Vec3(m_rectTransform->Owner()->Position().x, hud.y, m_rectTransform->Owner()->Position().z));
        m_2xRectTransform->Owner()->SetPosition(
            Vec3(m_2xRectTransform->Owner()->Position().x, hud.y, m_2xRectTransform->Owner()->Position().z));
    }
    if (m_particles) m_particles->Play();
    const float safeY = Screen::SafeArea().y;
    // The label ends an eighth of the screen's height below its anchor, or less if the safe area's
    // y is smaller: a height of 1920 gives 240, but a safe y of 100 makes it 100.
    const float h = std::min(0.125f * static_cast<float>(Screen::Height()), safeY);
    Tween::CancelAll(m_rectTransform);
    Tween::CancelAll(m_2xRectTransform);
    m_rectTransform->TweenAnchoredPosition(Vec2(0), SLIDE_TIME);
    m_2xRectTransform->TweenAnchoredPosition(Vec2(0, -h), SLIDE_TIME);
    Tween::CancelAll(m_scaler);
    Tween::CancelAll(m_multiplierSpriteGlow->Owner());
    m_scaler->SetLocalScale(Vec3(1, 0, 1));
    Tween::ScaleY(m_scaler, 1, GROW_TIME).Ease(EaseType::IN_OUT_CUBIC);
    m_multiplierSpriteGlow->Owner()->SetLocalScale(Vec3(0));
    Tween::Scale(m_multiplierSpriteGlow->Owner(), Vec3(1), GROW_TIME).Ease(EaseType::IN_OUT_CUBIC);
}

void MultiplierBar::Deactivate() {
    Tween::ScaleY(m_scaler, 0, FADE_TIME).Ease(EaseType::IN_OUT_CUBIC);
    Tween::Scale(m_multiplierSpriteGlow->Owner(), Vec3(0), FADE_TIME).Ease(EaseType::IN_OUT_CUBIC);
    if (m_particles) m_particles->Stop();
    // Waits as long as the shrinking takes, so the bar is not cut off halfway.
    Tween::DelayedCall(this, FADE_TIME, {this, &MultiplierBar::Hide});
}

void MultiplierBar::Hide() {
    m_rectTransform->Owner()->SetActive(false);
    m_2xRectTransform->Owner()->SetActive(false);
    if (m_trigger) m_trigger->SetActive(false);
}

void MultiplierBar::Update() {
    float whole = 0;
    // Rises and falls once per unit of time: a fraction of 0 gives 0.3, 0.25 gives 0.55 and 0.5
    // gives the peak of 0.8.
    const float a = 0.8f - std::abs(std::modf(Time::Now(), &whole) - 0.5f);
    m_gradient->SetColor(Color(1, 0, 0.5f, a));
    PlaceTrigger();
}

void MultiplierBar::OnDisabled() {
    Tween::CancelAll(m_rectTransform);
    Tween::CancelAll(m_2xRectTransform);
    m_2xRectTransform->Owner()->SetActive(false);
    // The trigger has no parent since OnCreated, so disabling the bar does not take it along.
    if (m_trigger) m_trigger->SetActive(false);
}

void MultiplierBar::OnTriggerEnter(Ref<Collider2D> other) {
    if (!other) return;
    // The collider may sit on a child of the pickup, so the search goes up through the parents.
    if (const Ref<LevelEntPickup> pickup = other->Owner()->GetComponentInParent<LevelEntPickup>()) {
        if (pickup->IsSpawned()) pickup->SetMultiplied();
    }
}
