#pragma once

#include "engine/scene/Component.h"

class Camera;
class Fluid;
class FluidParamsAsset;

/// A scene for looking at one look of the water, large and on its own; a press moves the test effects there.
class FluidGallery : public Component {
public:
    void Describe(Fields& fields) override;

    static FluidGallery* Instance() { return m_instance; }
    static Ref<::Fluid> Fluid() { return m_instance ? m_instance->m_fluid : nullptr; }

    /// Shows another look at once, while the scene plays.
    void OnChangedFluid(Ref<FluidParamsAsset> params);
    /// Shows this gallery's own look again.
    void UpdateFluid();
    void ClearFluid();
    void ApplyAction() {}
    Vec2 ScreenToWorld(Vec2 screen) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;

private:
    Ref<::Fluid> m_fluid;
    Ref<Camera> m_mainCamera;
    Ref<FluidParamsAsset> m_fluidParams;
    Ref<SceneObject> m_testParticle;
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    float particleScale = 1;
    Ref<SceneObject> m_testParticle2;
    float particleScale2 = 1;
    Ref<SceneObject> m_testParticle3;
    float particleScale3 = 1;
    float worldWidth = 18;
    // NOLINTEND(readability-identifier-naming)
    Vec2 m_cameraWorldSize;
    Vec2 m_inverseResolution;
    Vec2 m_mouseToWorld;

    static inline FluidGallery* m_instance = nullptr;
};
