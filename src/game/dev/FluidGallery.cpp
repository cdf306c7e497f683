/*
 * Runs one fluid on its own and places up to three effects where the pointer is pressed. OnCreated
 * works out the pixel-to-world scale, publishes the static instance and initialises the fluid.
 * Update then steps the fluid and, on a press, converts the pointer position with ScreenToWorld. A
 * look is applied through OnChangedFluid, both at creation and later.
 */
#include "game/dev/FluidGallery.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidParams.h"

REGISTER_TYPE(FluidGallery);

namespace {
constexpr int GALLERY_RESOLUTION = 256;
}

void FluidGallery::Describe(Fields& fields) {
    fields.Required("m_fluid", m_fluid);
    fields("m_mainCamera", m_mainCamera);
    fields.Required("m_fluidParams", m_fluidParams);
    fields("m_testParticle", m_testParticle);
    fields("particleScale", particleScale);
    fields("m_testParticle2", m_testParticle2);
    fields("particleScale2", particleScale2);
    fields("m_testParticle3", m_testParticle3);
    fields("particleScale3", particleScale3);
    fields("worldWidth", worldWidth);
}

void FluidGallery::OnCreated() {
    m_cameraWorldSize = {worldWidth, worldWidth};
    // Holding each size to at least 1 avoids a division by zero when the screen reports 0. With
    // worldWidth at 18, a screen 900 pixels wide gives 0.02 world units a pixel.
    m_inverseResolution = {1.0f / float(std::max(Screen::Width(), 1)), 1.0f / float(std::max(Screen::Height(), 1))};
    m_mouseToWorld = m_cameraWorldSize * m_inverseResolution;
    m_instance = this;
    if (!m_fluid) return;
    m_fluid->Init(float(Screen::Width()) / float(std::max(Screen::Height(), 1)), worldWidth, true, GALLERY_RESOLUTION);
    UpdateFluid();
    m_fluid->EnableTopBrush(false);
    m_fluid->EnableBottomBrush(false);
    m_fluid->SetTopColor(Color(0, 0, 0, 1), 0);
    m_fluid->SetBottomColor(Color(0, 0, 0, 1), 0);
}

void FluidGallery::OnDestroyed() {
    // Only the published instance clears the pointer, so destroying an older gallery does not
    // unhook a newer one.
    if (m_instance == this) m_instance = nullptr;
}

void FluidGallery::Update() {
    if (!m_fluid) return;
    m_fluid->UpdateFluid(m_mainCamera ? m_mainCamera->Owner()->Position2D() : Owner()->Position2D());
    if (!Input::WasPointerPressed()) return;
    const Vec2 at = ScreenToWorld(Input::PointerPosition());
    const std::pair<Ref<SceneObject>, float> effects[] = {
        {m_testParticle, particleScale}, {m_testParticle2, particleScale2}, {m_testParticle3, particleScale3}};
    for (const auto& [effect, scale] : effects) {
        if (!effect) continue;
        effect->SetPosition2D(at);
        effect->SetLocalScale(Vec3(scale));
    }
}

Vec2 FluidGallery::ScreenToWorld(Vec2 screen) const {
    // Half the world size is taken off so that the middle of the screen lands on the owner's
    // position: on a 900-pixel width and 18 units, x 450 gives 9 - 9 = 0, plus the owner's x.
    return screen * m_mouseToWorld - m_cameraWorldSize * 0.5f + Owner()->Position2D();
}

void FluidGallery::OnChangedFluid(Ref<FluidParamsAsset> params) {
    // A null asset leaves the present look in place.
    if (m_fluid && params)
        m_fluid->SetFluidParams(params->Params(), 0, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
}

void FluidGallery::UpdateFluid() { OnChangedFluid(m_fluidParams); }

void FluidGallery::ClearFluid() {
    if (!m_fluid) return;
    m_fluid->ClearInk();
    m_fluid->ClearVelocity();
}
