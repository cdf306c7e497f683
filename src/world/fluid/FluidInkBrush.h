#pragma once

#include <optional>

#include "engine/tween/Tween.h"
#include "world/fluid/Fluid.h"

class Sprite;
class SpriteRenderer;

/// A sprite that paints ink. Only the ink brush camera sees it, and its colour is data, not a tint: red, green and
/// blue are how much of inks A, B and C it lays down each frame, and alpha is 128 + add/subtract / 2, so that 255
/// adds, 128 does nothing and 1 takes ink away. The sprite's own alpha shapes the stroke.
class FluidInkBrush : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void ApplyColourParams();
    /// Stops a running colour tween; time 0 sets the colour at once. The stored strengths stay as they are.
    void SetAllParams(Color colour, float time);
    /// 0..255, for one ink set.
    void SetStrength(int strength, int inkSet);
    /// −255..255: positive adds ink, negative removes it.
    void SetAddSubtract(int value);
    uint8_t GetAddSubtractByte() const { return uint8_t(128 + m_addSubtract / 2); }
    void SetScale(float factor);
    void SetSprite(Ref<::Sprite> sprite);
    void StopAllTweens();

    int StrengthA() const { return m_strengthA; }
    int StrengthB() const { return m_strengthB; }
    int StrengthC() const { return m_strengthC; }
    int AddSubtract() const { return m_addSubtract; }
    Color32 ColourBytes() const;

protected:
    void OnCreated() override { Init(); }
    void LateUpdate() override;

private:
    void OnTweenComplete() { m_tween.reset(); }

    Ref<SceneObject> m_transform;
    Ref<SpriteRenderer> m_spriteRenderer;
    int m_strengthA = 128;
    int m_strengthB = 0;
    int m_strengthC = 0;
    int m_addSubtract = 255;
    std::optional<Tween> m_tween;
    float m_initialScale = 1.0f;
    /// Not drawn while the water rides with the view and this brush, standing in the world, would be drawn through it.
    bool m_heldBack = false;
};
