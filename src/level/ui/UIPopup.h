#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Canvas;
class Image;
class Label;
class RectTransform;

/// One rising score pop-up: it climbs for a second and a half while its text fades into the colour of its glow.
class UIPopup : public Component {
public:
    static constexpr float m_fadeTime = 1.5f;
    static constexpr float RISE = 300.0f;
    /// How far from the camera's x a pop-up may stray, in the canvas's units.
    static constexpr float X_LIMIT = 240.0f;

    void Describe(Fields& fields) override;
    void DoAnimation(Color textColor, Color glowColor);
    void SetColor(float progress);

    Ref<::Canvas> Canvas() const { return m_canvas; }
    Ref<RectTransform> Rect() const { return m_rectTransform; }
    Ref<Label> Text() const { return m_text; }
    Ref<Image> Glow() const { return m_glow; }

private:
    void OnRisen();

    Ref<::Canvas> m_canvas;
    Ref<RectTransform> m_rectTransform;
    Ref<Label> m_text;
    Ref<Image> m_glow;
    Color m_startColorGlow = Color::WHITE;
    Color m_startColorText = Color::WHITE;
    Color m_endColor = Color::CLEAR;
};

/// The HUD's pool of pop-ups, handed out in turn: when the pool comes round, a pop-up still rising starts again.
class UIPopupManager : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void DoPopup(Vec2 position, const std::string& text, float scale, Color textColor, Color glowColor);
    int CurrentPopup() const { return m_currentPopup; }
    const std::vector<Ref<UIPopup>>& Popups() const { return m_popups; }

private:
    std::vector<Ref<UIPopup>> m_popups;
    int m_currentPopup = 0;
};
