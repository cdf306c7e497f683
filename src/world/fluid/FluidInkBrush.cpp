#include "world/fluid/FluidInkBrush.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "world/fluid/FluidInk.h"

REGISTER_TYPE(FluidInkBrush);

void FluidInkBrush::Describe(Fields& fields) {
    fields("m_strengthA", m_strengthA);
    fields("m_strengthB", m_strengthB);
    fields("m_strengthC", m_strengthC);
    fields("m_addSubtract", m_addSubtract);
}

namespace {

// A brush is drawn once a frame, and one that moves further than its own size between two drawings would leave a dot
// for each: it is drawn as a stroke over the way it came instead. The water starts afresh when the camera jumps 16
// of its cells in a frame, about this far at the usual 64 cells across: a brush that moved further jumped with it.
constexpr float LONGEST_STROKE = 2.3f;

}  // namespace

void FluidInkBrush::Init() {
    m_transform = Owner();
    m_spriteRenderer = GetComponent<SpriteRenderer>();
    if (m_spriteRenderer) m_spriteRenderer->SetSmearsAlongMotion(LONGEST_STROKE);
    m_initialScale = Owner()->LocalScale().x;
    ApplyColourParams();
}

void FluidInkBrush::ApplyColourParams() {
    SetAllParams(Color32{uint8_t(std::clamp(m_strengthA, 0, 255)), uint8_t(std::clamp(m_strengthB, 0, 255)),
                         uint8_t(std::clamp(m_strengthC, 0, 255)), GetAddSubtractByte()}
                     .ToColor(),
                 0.0f);
}

void FluidInkBrush::SetAllParams(Color colour, float time) {
    StopAllTweens();
    if (!m_spriteRenderer) return;
    if (time <= 0.0f) return m_spriteRenderer->SetColor(colour);
    m_tween = Tween::Tint(m_spriteRenderer, colour, time).OnComplete({this, &FluidInkBrush::OnTweenComplete});
}

Color32 FluidInkBrush::ColourBytes() const {
    return m_spriteRenderer ? Color32::From(m_spriteRenderer->Color()) : Color32{};
}

void FluidInkBrush::SetStrength(int strength, int inkSet) {
    strength = std::clamp(strength, 0, 255);
    Color32 bytes = ColourBytes();
    switch (inkSet) {
        case Fluid::Ink::A: m_strengthA = strength, bytes.r = uint8_t(strength); break;
        case Fluid::Ink::B: m_strengthB = strength, bytes.g = uint8_t(strength); break;
        case Fluid::Ink::C: m_strengthC = strength, bytes.b = uint8_t(strength); break;
        default: break;
    }
    if (m_spriteRenderer) m_spriteRenderer->SetColor(bytes.ToColor());
}

void FluidInkBrush::SetAddSubtract(int value) {
    m_addSubtract = std::clamp(value, -255, 255);
    Color32 bytes = ColourBytes();
    bytes.a = GetAddSubtractByte();
    if (m_spriteRenderer) m_spriteRenderer->SetColor(bytes.ToColor());
}

void FluidInkBrush::SetScale(float factor) { Owner()->SetLocalScale(m_initialScale * factor); }

void FluidInkBrush::SetSprite(Ref<::Sprite> sprite) {
    if (!m_spriteRenderer) m_spriteRenderer = GetComponent<SpriteRenderer>();
    if (!m_spriteRenderer) return;
    m_spriteRenderer->SetSmearsAlongMotion(LONGEST_STROKE);
    m_spriteRenderer->SetSprite(sprite);
}

// While the water rides with the view, a brush that stands in the world is passed by the view, and lays its daub a
// frame further along the window each frame: a straight column of beads up or down the water, or a band across it a
// frame for a brush as wide as the tank's floor. It lays none of the zone's inks until the water stands in the world
// again. The fish's own ink lies in the world all the while, and is laid as ever. The brush along the water's top edge
// rides with the view, and so lays its daub on the same top rows each frame; the held water draws in over its top what
// those rows hold, so nothing thins what it lays there, which piled up into one thick straight line along the top that
// came down the window once the water was let go. It too lays nothing while the water is held.
void FluidInkBrush::LateUpdate() {
    const Ref<::Fluid> fluid = Game::Instance() ? Game::Fluid() : nullptr;
    const bool holdBack = fluid && fluid->WaterHeldInView() &&
                          (fluid->IsTopBrush(*this) || (ColourBytes().r == 0 && fluid->PassesThrough(*Owner())));
    if (holdBack == m_heldBack || !m_spriteRenderer) return;
    m_heldBack = holdBack;
    m_spriteRenderer->SetEnabled(!holdBack);
}

void FluidInkBrush::StopAllTweens() {
    if (m_tween) m_tween->Cancel();
    m_tween.reset();
}
