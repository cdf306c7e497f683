#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Canvas;
class Image;
class Label;

/// The combo that follows the fish while it is being built: the star count, the level ("2X" to "5X"), a crown in the
/// level's colour and a bar that empties as the window runs out. A finished combo rises away as a pop-up.
class UICombo : public Component {
public:
    static constexpr const char* MULTI = "X";
    static constexpr const char* PLUS = "+";
    static constexpr Vec2 COMBO_OFFSET{0, 2};
    static constexpr Vec3 ORIGINAL_SCALE{0.0125f, 0.0125f, 1};

    void Describe(Fields& fields) override;
    void Init();
    void SetComboCounter(int previousLevel, int level, int count);
    void SetComboColor(int index);
    void SetComboFillAmount(float value);
    void FinishCombo(int total);

    Ref<::Canvas> Canvas() const { return m_canvas; }
    Ref<Label> Counter() const { return m_comboCounter; }
    Ref<Label> LevelLabel() const { return m_comboLevel; }
    Ref<Image> Bar() const { return m_comboBar; }
    Ref<Image> Glow() const { return m_comboGlow; }

protected:
    void LateUpdate() override;

private:
    Ref<::Canvas> m_canvas;
    Ref<Label> m_comboCounter;
    Ref<Label> m_comboLevel;
    Ref<Image> m_comboBar;
    Ref<Image> m_comboCrown;
    Ref<SceneObject> m_comboBarObject;
    Ref<Image> m_comboGlow;
    std::vector<Color> m_comboColors;
    std::vector<Color> m_comboTextColors;
};
