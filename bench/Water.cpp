#include <cmath>

#include "bench/Figure.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/scene/LayerMask.h"
#include "world/fluid/Fluid.h"

namespace {

/// Steps the water in the frame, with the camera where the water is, as the game does.
class Stepper : public Component {
    void Update() override { GetComponent<Fluid>()->UpdateFluid(Owner()->Position2D()); }
};

/// The floor under every later frame: the water at the NORMAL tier (64 cells across, the field read back) and its
/// quad on a 540 by 960 screen, climbing as in a run, finished on the GPU. No fish, no level, no interface.
double MeasureWater() {
    Screen::SetResolution(540, 960);
    const Ref<SceneObject> eye = SceneObject::Create("camera");
    eye->SetPosition({0, 0, -10});
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(2.0f * std::atan(0.8f) * Math::RAD_TO_DEG);
    camera->SetCullingMask({LayerMask::All().bits & ~(LayerMask::Of(LayerNames::Find("FluidInkBrushes")) |
                                                      LayerMask::Of(LayerNames::Find("FluidVelBrushes")))
                                                         .bits});

    const Ref<SceneObject> water = Instantiate(Resources::Require<SceneObject>("fluid"), eye);
    water->SetLocalPosition({0, 0, 10});
    water->AddComponent<Stepper>();
    water->GetComponent<Fluid>()->Init(9.0f / 16.0f, 9.0f, true, 64);

    return Figure::MedianMilliseconds([&] {
        eye->SetPosition(eye->Position() + Vec3(0, 0.1f, 0));
        Engine::Frame(1.0 / 60);
        Figure::Present();
    });
}

const Figure s_figure("floor_frame_ms", MeasureWater, 0);

}  // namespace
