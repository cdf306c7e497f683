/*
 * Connects the test panel to the fluid scene. Mode changes and the profiling button arrive through
 * the callables registered in Describe, and Update copies the scene's profile text into the label
 * each frame. The label is hidden at start and shown when a profiling run begins.
 */
#include "game/dev/TestFluidUi.h"

#include <algorithm>

#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/dev/TestFluidScene.h"

REGISTER_TYPE(TestFluidUi);

void TestFluidUi::Describe(Fields& fields) {
    fields("m_mode", m_mode);
    fields("m_value", m_value);
    fields.Required("m_fluid", m_fluid);
    fields("m_camera", m_camera);
    fields("m_controls", m_controls);
    fields("m_profiling", m_profiling);
    fields.Callable("OnModeChanged", this, &TestFluidUi::OnModeChanged);
    fields.Callable("OnStartProfiling", this, &TestFluidUi::OnStartProfiling);
}

void TestFluidUi::OnStart() {
    if (m_profiling) m_profiling->Owner()->SetActive(false);
}

void TestFluidUi::OnModeChanged(int mode) {
    // The number is clamped before the cast so that the mode is a declared one: 7 becomes 5,
    // WRITE_TEX, and -1 becomes 0, INK_A.
    m_mode = static_cast<FluidTestMode>(std::clamp(mode, 0, static_cast<int>(FluidTestMode::WRITE_TEX)));
}

void TestFluidUi::OnStartProfiling() {
    if (m_controls) m_controls->SetActive(false);
    if (m_profiling) m_profiling->Owner()->SetActive(true);
    if (m_fluid) m_fluid->StartProfiling();
}

void TestFluidUi::Update() {
    if (m_profiling && m_fluid) m_profiling->SetText(m_fluid->GetProfileText());
    if (m_camera && Input::IsPointerHeld()) {
        // The negated camera z is the distance to the plane z = 0: a camera at -10 gives 10. After
        // release the last held position remains.
        posPrev = Vec2(m_camera->ScreenToWorldPoint(Vec3(Input::PointerPosition(), -m_camera->Owner()->Position().z)));
    }
}
