#pragma once

#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"

class Image;
class Label;
class Sprite;

/// The game's button: it sounds, brightens and squashes under the finger, goes dark when disabled, and can hop and
/// glow to draw the eye.
class UIButtonPelluna : public UIButton {
public:
    /// Also the colour of prices that cannot be paid.
    static constexpr Color DisabledIconColor() { return {0.3f, 0.3f, 0.3f, 1}; }

    void Describe(Fields& fields) override;
    void InitElement() override { Init(); }
    /// Works once.
    void Init();
    void ManualInit() { Init(); }

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Enable() override;
    void Disable() override;

    Ref<::Image> Image() const;
    Ref<Label> Text() const { return m_text; }
    /// The colour that presses and `Enable` return to.
    void SetColor(Color color);
    void SetTextColor(Color color);
    void SetIcon(Ref<Sprite> sprite);
    Vec3 IconPos() const { return m_iconPos; }
    void SetIconPos(Vec3 position) { m_iconPos = position; }
    /// Takes the icon's place, as a layout has left it, as its resting place.
    void ReInitIconPos();
    bool IsPressed() const { return m_pressed; }
    void SetIsPressed(bool pressed) { m_pressed = pressed; }

    /// Ignored while the button is inactive.
    void SetAttract(bool attract);
    /// Whether it hops and glows to draw the eye now.
    bool IsAttracting() const { return m_newBounce.IsSet(); }

protected:
    void OnEnabled() override;

private:
    static constexpr float PUSHED_COLOR_FACTOR = 1.6f;

    Sequence CoAttract();
    void TintImage(Color color);

    Ref<::Image> m_buttonImage;  ///< By default the one on its own object.
    Ref<::Image> m_icon;
    Ref<Label> m_text;
    bool m_autoScaleOnPress = false;
    float m_autoScaleSize = 1;

    Vec3 m_originalScale{1};
    Color m_originalColor;
    Color m_originalTextColor;
    Color m_originalIconColor;
    Vec3 m_iconPos;
    bool m_pressed = false;
    SequenceHandle m_newBounce;  ///< Stays set while the object is inactive, so that attracting resumes.
    SoundHandle m_pointerUpSound;
};
