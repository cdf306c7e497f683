#pragma once

#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"

class Image;
class ParticleSystem;
class RectTransform;

/// The multiplier's glowing bar across the HUD. It slides from the fish's height to its place, and every pickup that
/// passes through it is doubled.
///
/// The HUD is drawn apart from the world, so the bar's trigger is a world object of its own that follows the bar's
/// place on screen every frame.
class MultiplierBar : public Component, public ContactListener {
public:
    static constexpr float SLIDE_TIME = 2.5f;
    static constexpr float GROW_TIME = 0.4f;
    static constexpr float FADE_TIME = 1.0f;

    void Describe(Fields& fields) override;
    void Activate();
    void Deactivate();
    void Hide();
    void OnTriggerEnter(Ref<Collider2D> other) override;

    Ref<SceneObject> Trigger() const { return m_trigger; }
    Ref<Image> Gradient() const { return m_gradient; }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDisabled() override;

private:
    /// The world point under a point of the HUD, on the plane of the level.
    static Vec3 HudToWorld(Ref<SceneObject> hudObject);
    void PlaceTrigger();

    Ref<RectTransform> m_rectTransform;
    Ref<SceneObject> m_scaler;
    Ref<Image> m_multiplierSpriteGlow;
    Ref<Image> m_multiplierSprite;
    Ref<Image> m_gradient;
    Ref<ParticleSystem> m_particles;
    Ref<RectTransform> m_2xRectTransform;
    Ref<SceneObject> m_trigger;  ///< A world object with the trigger collider, which answers to this bar.
};

/// Passes the contacts of the bar's trigger on to its bar.
class MultiplierBarTrigger : public Component, public ContactListener {
public:
    void OnTriggerEnter(Ref<Collider2D> other) override {
        if (m_bar) m_bar->OnTriggerEnter(other);
    }
    Ref<MultiplierBar> m_bar;
};
