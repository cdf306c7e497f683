#pragma once

#include "engine/scene/Component.h"

class Camera;
class Label;
class Slider;
class TestFluidScene;

/// The fluid test scene's control panel: what a finger paints, how strongly, and the button that starts a profiling
/// run, whose results take the panel's place.
class TestFluidUi : public Component {
public:
    enum class FluidTestMode { INK_A = 0, INK_B = 1, VEL = 2, VEL_TWIST = 3, VEL_IMPLODE = 4, WRITE_TEX = 5 };

    void Describe(Fields& fields) override;

    void OnModeChanged(int mode);
    void OnStartProfiling();
    FluidTestMode Mode() const { return m_mode; }
    Vec2 PointerWorldPosition() const { return posPrev; }

protected:
    void OnStart() override;
    void Update() override;

private:
    FluidTestMode m_mode = FluidTestMode::INK_A;
    Ref<Slider> m_value;
    Ref<TestFluidScene> m_fluid;
    Ref<Camera> m_camera;
    Ref<SceneObject> m_controls;
    Ref<Label> m_profiling;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    Vec2 posPrev{};
};
