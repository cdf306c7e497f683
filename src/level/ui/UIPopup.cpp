/*
 * Shows rising, fading pop-ups from a fixed ring. UIPopupManager::DoPopup places the next one,
 * fills in its text and starts DoAnimation; from there tweens move and fade it until OnRisen
 * switches its canvas off.
 */
#include "level/ui/UIPopup.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"

REGISTER_TYPE(UIPopup);
REGISTER_TYPE(UIPopupManager);

void UIPopup::Describe(Fields& fields) {
    fields.Required("m_canvas", m_canvas);
    fields.Required("m_rectTransform", m_rectTransform);
    fields.Required("m_text", m_text);
    fields.Required("m_glow", m_glow);
}

void UIPopup::DoAnimation(Color textColor, Color glowColor) {
    // The moves hang on the rect and the fade on this component, so both are cancelled. A leftover
    // rise would end early in OnRisen and hide the reused pop-up.
    Tween::CancelAll(m_rectTransform);
    Tween::CancelAll(this);
    m_canvas->SetEnabled(true);
    m_text->SetColor(textColor);
    m_startColorText = textColor;
    m_glow->SetColor(glowColor);
    m_startColorGlow = glowColor;
    m_endColor = glowColor.WithAlpha(0);
    m_text->SetOutlineColor(glowColor.WithAlpha(0.35f));

    // Both moves start from where DoPopup has just put the pop-up.
    const Vec3 local = m_rectTransform->Owner()->LocalPosition();
    Tween::MoveLocalY(m_rectTransform, local.y + RISE, m_fadeTime)
        .Ease(EaseType::OUT_EXPO)
        .OnComplete({this, &UIPopup::OnRisen});
    // Kept within reach of the middle of the view, in the canvas's own units.
    float cameraX = 0;
    // The camera's place is turned into the parent's space, because the limit is in those units.
    // Without a camera or parent the middle is 0.
    if (Game::Instance() && Game::Camera() && Owner()->Parent()) {
        cameraX = Owner()->Parent()->InverseTransformPoint(Vec3(Game::Camera()->Position(), 0)).x;
    }
    // With the camera at 100, a pop-up at 400 slides to 340 while it rises.
    Tween::MoveLocalX(m_rectTransform, Math::Clamp(local.x, cameraX - X_LIMIT, cameraX + X_LIMIT), m_fadeTime)
        .Ease(EaseType::OUT_EXPO);
    // The fade waits 0.75 seconds and lasts 0.75, ending together with the rise.
    Tween::Value(this, 0.0f, 1.0f, m_fadeTime / 2, {this, &UIPopup::SetColor}).Delay(m_fadeTime / 2);
}

void UIPopup::OnRisen() { m_canvas->SetEnabled(false); }

// The text heads for the glow's colour at zero alpha. Halfway, a glow that began at alpha 1 has
// 0.5 and the outline 0.175.
void UIPopup::SetColor(float progress) {
    const float q = Math::Clamp01(progress);
    const Color g = m_startColorGlow + (m_endColor - m_startColorGlow) * q;
    m_glow->SetColor(g);
    m_text->SetOutlineColor(Color(g.r, g.g, g.b, g.a * 0.35f));
    m_text->SetColor(m_startColorText + (Color(g.r, g.g, g.b, 0) - m_startColorText) * q);
}

void UIPopupManager::Describe(Fields& fields) { fields("m_popups", m_popups); }

void UIPopupManager::Init() {
    for (const Ref<UIPopup>& popup : m_popups) {
        if (popup) popup->Canvas()->SetEnabled(false);
    }
}

void UIPopupManager::DoPopup(Vec2 position, const std::string& text, float scale, Color textColor, Color glowColor) {
    // An empty pool has nothing to index, and the modulo below would divide by zero.
    if (m_popups.empty()) return;
    const Ref<UIPopup> popup = m_popups[static_cast<size_t>(m_currentPopup)];
    popup->Rect()->Owner()->SetPosition(Vec3(position, 0));
    popup->Text()->SetText(text);
    popup->Glow()->Owner()->SetLocalScale(Vec3(scale));
    popup->DoAnimation(textColor, glowColor);
    m_currentPopup = (m_currentPopup + 1) % static_cast<int>(m_popups.size());
}
