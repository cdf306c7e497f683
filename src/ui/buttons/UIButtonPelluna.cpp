/*
 * Adds sounds, tints, scaling and an attract animation to the button's states and actions. `Init`
 * records the authored colours, scale and icon place. Presses, disabling and attracting work from
 * those resting values and not from what is on show, so repeated effects do not add up. The
 * attract sequence shares the image's tint with presses and gives way while `m_pressed` is set.
 */
#include "ui/buttons/UIButtonPelluna.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "foundation/animation/TweenExtensions.h"

REGISTER_TYPE(UIButtonPelluna);

void UIButtonPelluna::Describe(Fields& fields) {
    UIButton::Describe(fields);
    fields("m_buttonImage", m_buttonImage);
    fields("m_icon", m_icon);
    fields("m_text", m_text);
    fields("m_autoScaleOnPress", m_autoScaleOnPress);
    fields("m_autoScaleSize", m_autoScaleSize);
}

void UIButtonPelluna::Init() {
    if (IsInit()) return;
    // Sets the flag that `IsInit` reads, so a second call cannot record changed colours or scale
    // as the authored ones.
    UIButton::InitElement();
    if (m_icon) m_originalIconColor = m_icon->GetColor();
    if (m_text) m_originalTextColor = m_text->GetColor();
    ReInitIconPos();
    // Without an image the resting colour is white.
    SetColor(Image() ? Image()->GetColor() : Color::WHITE);
    m_originalScale = Owner()->LocalScale();
}

// The method's name hides the class inside this scope, hence `::Image`.
Ref<Image> UIButtonPelluna::Image() const { return m_buttonImage ? m_buttonImage : GetComponent<::Image>(); }

void UIButtonPelluna::TintImage(Color color) {
    if (const auto image = Image()) image->SetColor(color);
}

void UIButtonPelluna::SetColor(Color color) {
    m_originalColor = color;
    TintImage(color);
}

void UIButtonPelluna::SetTextColor(Color color) {
    m_originalTextColor = color;
    if (m_text) m_text->SetColor(color);
}

void UIButtonPelluna::SetIcon(Ref<Sprite> sprite) {
    if (!m_icon) return Log::Error("Trying to set icon on button '{}', but m_icon not assigned.", Name());
    m_icon->SetSprite(sprite);
}

void UIButtonPelluna::ReInitIconPos() {
    if (!m_icon) return;
    // While the button is being created, the icon has not yet taken its authored place.
    m_icon->RectTransform()->Refresh();
    m_iconPos = m_icon->Owner()->LocalPosition();
}

void UIButtonPelluna::OnPointerDown(const PointerEvent& event) {
    UIButton::OnPointerDown(event);
    if (Interactable()) {
        // A disabled button that still takes input sounds too; only the brightening is kept from
        // it.
        Sound::Play("uiButtonDown");
        // One that is not open yet keeps its dark face under the finger.
        if (!IsDisabled()) TintImage(m_originalColor * PUSHED_COLOR_FACTOR);
    }
    // Outside the check above, so the flag and the scale follow the finger even when input is
    // refused, and the release undoes both in the same way.
    m_pressed = true;
    if (m_autoScaleOnPress) Owner()->SetLocalScale(m_originalScale * m_autoScaleSize);
}

void UIButtonPelluna::OnPointerUp(const PointerEvent& event) {
    UIButton::OnPointerUp(event);
    if (Interactable()) {
        // Remembered so that a click arriving after the release can cut it off.
        m_pointerUpSound = Sound::PlayAndRemember("uiButtonUp");
        if (!IsDisabled()) TintImage(m_originalColor);
    }
    m_pressed = false;
    if (m_autoScaleOnPress) Owner()->SetLocalScale(m_originalScale);
}

void UIButtonPelluna::OnPointerClick(const PointerEvent& event) {
    // Has to come before the base call, which clears `m_pressIsOurs`.
    if (Interactable() && m_pressIsOurs) Sound::Play("uiButtonClick");
    UIButton::OnPointerClick(event);
    // A completed click is heard as the click, not as the release.
    m_pointerUpSound.Stop();
}

void UIButtonPelluna::Enable() {
    UIButton::Enable();
    TintImage(m_originalColor);
    if (m_icon) m_icon->SetColor(m_originalIconColor);
    if (m_text) m_text->SetColor(m_originalTextColor);
}

void UIButtonPelluna::Disable() {
    UIButton::Disable();
    // Goes past `SetColor`, so the resting colour survives for `Enable` to restore.
    TintImage(Color::BLACK);
    if (m_icon) m_icon->SetColor(DisabledIconColor());
    if (m_text) m_text->SetColor(DisabledIconColor());
}

void UIButtonPelluna::SetAttract(bool attract) {
    // Turning it off is ignored as well, so a button that was attracting when it went inactive
    // still resumes.
    if (!Owner()->ActiveInHierarchy()) return;
    if (attract) {
        if (!m_newBounce.IsSet() && Interactable() && !IsDisabled()) m_newBounce = StartSequence(CoAttract());
        return;
    }
    // Emptied as well as stopped, because `IsAttracting` and `OnEnabled` take a set handle to mean
    // that the button still attracts.
    std::exchange(m_newBounce, {}).Stop();
    if (m_icon) m_icon->Owner()->SetLocalPosition(m_iconPos);
    if (Interactable()) TintImage(m_originalColor);
}

void UIButtonPelluna::OnEnabled() {
    if (!m_newBounce.IsSet()) return;
    // A press cut short when the object went inactive would otherwise hold back the glow.
    m_pressed = false;
    m_newBounce.Stop();
    m_newBounce = StartSequence(CoAttract());
}

Sequence UIButtonPelluna::CoAttract() {
    constexpr float HOP_PERIOD = 3;
    constexpr float HOP_TIME = 0.7f;
    if (m_icon) m_icon->Owner()->SetLocalPosition(m_iconPos);
    // Driven by the clock, so that all attracting buttons hop together.
    while (true) {
        if (m_icon) {
            // The hop fills the first 0.7 seconds of every 3. At clock time 3.35 the remainder is
            // 0.35 and progress is 0.5; from 3.7 until 6 it stays at 1.
            const float progress = Math::Clamp01(Math::Repeat(Time::Now(), HOP_PERIOD) / HOP_TIME);
            const float hop = TweenExtensions::BounceOffset(0.3f * m_icon->RectTransform()->Height(), progress);
            // Added to the resting place each frame, so hops do not pile up and a new `SetIconPos`
            // counts from the next frame.
            m_icon->Owner()->SetLocalPosition(m_iconPos + Vec3(0, hop, 0));
        }
        // Swings between -0.05 and 0.15 once every two seconds, so the button spends more time
        // brighter than its resting colour than darker.
        const float glow = 0.1f * std::sin(Math::PI * Time::Now()) + 0.05f;
        // Skipped under the finger, where it would overwrite the pushed tint.
        if (!m_pressed) TintImage(m_originalColor + Color(glow, glow, glow, glow));
        co_await NextFrame();
    }
}
