/*
 * Drives small motions in three ways: components that advance a timer or progress in `Update`,
 * components that hand the motion to tweens and keep the handles to cancel them, and a relay that
 * passes drags to the enclosing scroll views. Progress that runs to 1 is set back to a negative
 * value to make a rest, while swinging motions wrap it by their period. Offsets that are random
 * each frame are applied to a pose saved at the start where they must not add up.
 */
#include "world/effects/SmallAnimations.h"

#include <cmath>
#include <numbers>

#include "economy/shop/UIShopItem.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "ui/buttons/UIButtonBase.h"
#include "ui/buttons/UIButtonPelluna.h"

REGISTER_TYPE(FlashingLights);
REGISTER_TYPE(AnimationBounceWobble);
REGISTER_TYPE(AnimationMove);
REGISTER_TYPE(AnimationPulse);
REGISTER_TYPE(AnimationRotate);
REGISTER_TYPE(AnimationRotateNew);
REGISTER_TYPE(BasicAnimation);
REGISTER_TYPE(NotificationAnimation);
REGISTER_TYPE(Rotator);
REGISTER_TYPE(SimpleRotation);
REGISTER_TYPE(ScrollRectPass);
REGISTER_TYPE(ConstellationStar);
REGISTER_TYPE(CalendarArtPalette);

namespace {

/// 0 to 1 and back once per period, starting half way up.
float Swing(float progress, float period) {
    // The sine is shifted and halved to fit 0 to 1: with a period of 2, progress 0 gives 0.5,
    // progress 0.5 gives 1 and progress 1.5 gives 0. The clamp catches rounding just outside the
    // range.
    return std::clamp((std::sin(2 * std::numbers::pi_v<float> * progress / period) + 1) / 2, 0.0f, 1.0f);
}

}  // namespace

void FlashingLights::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_lights", m_lights);
    fields("m_timer", m_timer);
}

void FlashingLights::Update() {
    m_timer -= Time::Delta();
    if (m_timer > 0) return;
    if (!m_lights.empty()) {
        const Ref<SpriteRenderer> light = m_lights[Random::Range(0, static_cast<int>(m_lights.size()))];
        if (light) light->Owner()->SetActive(!light->Owner()->ActiveSelf());
    }
    // A new wait is drawn even if no light was switched, so an empty list is not tried again every
    // frame.
    m_timer = Random::Range(0.2f, 0.5f);
}

void AnimationBounceWobble::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("heightMovement", heightMovement);
    fields("heightTime", heightTime);
    fields("rotateAmountMin", rotateAmountMin);
    fields("rotateAmountMax", rotateAmountMax);
    fields("rotateTime", rotateTime);
}

void AnimationBounceWobble::OnStart() {
    // The pose from before the wobble, which a cancel puts back.
    m_startPos = Owner()->Position();
    m_startRotation = Owner()->LocalRotation();
    m_started = true;
    const float startAngle = Owner()->LocalEulerAngles().z;
    m_height = Tween::MoveLocalY(Owner(), Owner()->LocalPosition().y + heightMovement, heightTime)
                   .Ease(EaseType::IN_OUT_BACK)
                   .PingPong();
    // The random amount is drawn once, so every swing has the same reach: from 30 degrees with a
    // draw of 5, it rocks between 30 and 35.
    m_rotate =
        Tween::RotateLocal(Owner(), {0, 0, startAngle + Random::Range(rotateAmountMin, rotateAmountMax)}, rotateTime)
            .PingPong();
}

void AnimationBounceWobble::CancelAnimation() {
    m_height.Cancel();
    m_rotate.Cancel();
    // Before the start the saved rotation is still the identity, and putting that back would wipe
    // out the object's own rotation.
    if (m_started) Owner()->SetLocalRotation(m_startRotation);
}

void AnimationBounceWobble::OnDestroyed() {
    m_height.Cancel();
    m_rotate.Cancel();
}

void AnimationMove::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_itemToAnimate", m_itemToAnimate);
    fields("m_fromPosition", m_fromPosition);
    fields("m_toPosition", m_toPosition);
    fields("m_delayBetweenRepeat", m_delayBetweenRepeat);
    fields("m_moveStyle", m_moveStyle);
}

void AnimationMove::Init() {
    // Starting at -0.5 gives the swipe half a second of rest before its first move. A hover starts
    // at 0, which is the middle of its swing.
    m_progress = m_moveStyle == MoveSyle::SHAWING ? -0.5f : 0;
    if (m_itemToAnimate) m_itemToAnimate->SetLocalPosition(m_fromPosition);
}

void AnimationMove::Update() {
    m_progress += Time::Delta();
    if (!m_itemToAnimate) return;
    float c = 0;
    if (m_moveStyle == MoveSyle::HOVER) {
        // A period of 0 would make `fmod` return NaN, so without a positive one the item stays at
        // the from position.
        if (m_delayBetweenRepeat > 0) {
            m_progress = std::fmod(m_progress, m_delayBetweenRepeat);
            c = Swing(m_progress, m_delayBetweenRepeat);
        }
    } else {
        // Negative progress is the rest: it is raised to 0 here, which holds the item at the from
        // position.
        c = std::clamp(Easing::Evaluate(EaseType::IN_OUT_CUBIC, std::clamp(std::max(m_progress, 0.0f), 0.0f, 1.0f)),
                       0.0f, 1.0f);
        if (m_progress >= 1) {
            // With a delay of 2, progress climbs from -2 to 0 at rest and then from 0 to 1 in one
            // second of movement. The item jumps back to the start instead of travelling back.
            m_progress = -m_delayBetweenRepeat;
            c = 0;
        }
    }
    m_itemToAnimate->SetLocalPosition(m_fromPosition + (m_toPosition - m_fromPosition) * c);
}

void AnimationPulse::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_itemToAnimate", m_itemToAnimate);
    fields("m_fromScaleSize", m_fromScaleSize);
    fields("m_toScaleSize", m_toScaleSize);
    fields("m_delayBetweenRepeat", m_delayBetweenRepeat);
    fields("m_AnimationCurve", m_AnimationCurve);
}

void AnimationPulse::Update() {
    m_progress += Time::Delta();
    // The curve is evaluated during the rest too, with negative progress, so what it gives before
    // 0 is the resting size.
    if (m_itemToAnimate) m_itemToAnimate->SetLocalScale(m_AnimationCurve.Evaluate(m_progress));
    if (m_progress >= 1) m_progress = -m_delayBetweenRepeat;
}

void AnimationRotate::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_speed", m_speed);
}

void AnimationRotate::Update() {
    // The angle is summed here from 0 and not read back from the object, so the first update
    // replaces the z angle that the object was placed with.
    m_rot += m_speed * Time::UnscaledDelta();
    const Vec3 angles = m_trans->EulerAngles();
    m_trans->SetEulerAngles({angles.x, angles.y, m_rot});
}

void AnimationRotateNew::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_itemToAnimate", m_itemToAnimate);
    fields("m_fromRotation", m_fromRotation);
    fields("m_toRotation", m_toRotation);
    fields("m_delayBetweenRepeat", m_delayBetweenRepeat);
}

void AnimationRotateNew::Update() {
    m_progress += Time::Delta();
    // Guards the `fmod` below against a zero period, and leaves the rotation as it was.
    if (m_delayBetweenRepeat <= 0 || !m_itemToAnimate) return;
    m_progress = std::fmod(m_progress, m_delayBetweenRepeat);
    // Just after `Init` the progress is near 0, so an item that swings from 0 to 20 degrees begins
    // near 10.
    const float c = Swing(m_progress, m_delayBetweenRepeat);
    m_itemToAnimate->SetLocalEulerAngles(m_fromRotation + (m_toRotation - m_fromRotation) * c);
}

void BasicAnimation::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_position", m_position);
    fields("m_rotation", m_rotation);
    fields("m_scale", m_scale);
    fields("m_noise", m_noise);
}

void BasicAnimation::Update() {
    Owner()->Rotate(m_rotation * Time::Delta());
    const float r = Random::Range(-1.0f, 1.0f);
    // Works from the original scale each frame, so the random changes do not add up. One draw
    // serves all three axes: with a scale of 0.2 and noise of 0.5, the size strays by at most 0.1.
    Owner()->SetLocalScale(m_originalScale + m_scale * r * std::clamp(m_noise, 0.0f, 1.0f));
}

void NotificationAnimation::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_curve", m_curve);
    fields("yStartPos", yStartPos);
    fields("yEndPos", yEndPos);
    fields("time", time);
}

void NotificationAnimation::OnEnabled() {
    const Vec3 position = Owner()->LocalPosition();
    // Each enable goes back to the start height, so a slide that a disable cut short does not
    // carry on from where it stopped.
    Owner()->SetLocalPosition({position.x, yStartPos, position.z});
    m_tween = Tween::MoveLocalY(Owner(), yEndPos, time).Ease(m_curve).Loop();
}

// The tween loops, so without this it would run on and the next enable would add a second one to
// the same object.
void NotificationAnimation::OnDisabled() { m_tween.Cancel(false); }

void Rotator::Describe(Fields& fields) { Component::Describe(fields); }

void Rotator::Update() {
    // The offset is taken from the start position, so the jitter stays within half a unit, whereas
    // the random turns below add up from frame to frame.
    Owner()->SetLocalPosition(m_originalPos + Vec3(Random::Range(-0.5f, 0.5f), 0, 0));
    Owner()->Rotate({0, 0, Random::Range(-10.0f, 10.0f)});
}

void SimpleRotation::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_speeds", m_speeds);
}

void SimpleRotation::Update() {
    // Multiplying on the right applies the step about the object's own axes. A speed of 90 about z
    // turns it 45 degrees in half a second.
    Owner()->SetLocalRotation(Owner()->LocalRotation() * Math::FromEuler(m_speeds * Time::Delta()));
}

void ScrollRectPass::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_sourceButtonButton", m_sourceButtonButton);
    fields("m_shopItem", m_shopItem);
}

Ref<UIButtonBase> ScrollRectPass::HeldButton() const {
    // A button given directly wins over the shop item's. With neither set the result is null,
    // which the callers check.
    if (m_sourceButtonButton || !m_shopItem) return m_sourceButtonButton;
    return m_shopItem->ShopButton();
}

std::vector<Ref<ScrollView>> ScrollRectPass::ScrollViews() const {
    std::vector<Ref<ScrollView>> views;
    // Starts at the parent, so a scroll view on this very object is not included, and an inner
    // list comes before the one around it.
    for (SceneObject* object = Owner()->Parent(); object; object = object->Parent()) {
        if (const Ref<ScrollView> view = object->GetComponent<ScrollView>()) views.push_back(view);
    }
    return views;
}

void ScrollRectPass::OnPotentialDrag(const PointerEvent& event) {
    for (const Ref<ScrollView>& view : ScrollViews()) view->OnPotentialDrag(event);
}

void ScrollRectPass::OnBeginDrag(const PointerEvent& event) {
    // Cleared at the start of a drag and not at its end, so `IsDragging` keeps its value after the
    // release until the next drag begins.
    m_isDragging = false;
    m_startPos = event.position;
    for (const Ref<ScrollView>& view : ScrollViews()) {
        // Each view decides for itself, so with nested lists one drag may start several, one or
        // none. Later events go only to views that are dragging.
        if (view->WantsDrag(event)) view->OnBeginDrag(event);
    }
}

void ScrollRectPass::OnDrag(const PointerEvent& event) {
    // The distance is a straight line from the start: 6 across and 8 down make 10, which reaches
    // the threshold. The flag then stays set, so the button is disabled once and moving back does
    // not enable it.
    if (!m_isDragging && glm::distance(event.position, m_startPos) >= DRAG_THRESHOLD) {
        m_isDragging = true;
        if (const Ref<UIButtonBase> button = HeldButton()) button->SetInteractive(false);
    }
    for (const Ref<ScrollView>& view : ScrollViews()) {
        if (view->IsDragging()) view->OnDrag(event);
    }
}

void ScrollRectPass::OnEndDrag(const PointerEvent& event) {
    for (const Ref<ScrollView>& view : ScrollViews()) {
        if (view->IsDragging()) view->OnEndDrag(event);
    }
    // Only a drag that passed the threshold disabled the button, so a smaller movement leaves its
    // state alone.
    if (const Ref<UIButtonBase> button = HeldButton(); m_isDragging && button) button->SetInteractive(true);
}

void CalendarArtPalette::Palette::Describe(Fields& fields) {
    fields("m_artName", m_artName);
    fields("m_tileArtName", m_tileArtName);
    fields("m_backingColor", m_backingColor);
    fields("m_headerColor", m_headerColor);
    fields("m_headerTileColor", m_headerTileColor);
    fields("m_headerFontOutlineColor", m_headerFontOutlineColor);
    fields("m_buttonColor", m_buttonColor);
}

void CalendarArtPalette::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("palettes", palettes);
}
