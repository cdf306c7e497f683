#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;

/// Pulses an image and a label between two colours, in unscaled time.
class UIGlow : public Component {
public:
    void Describe(Fields& fields) override;
    Color FromColor() const { return m_fromColor; }
    void SetFromColor(Color color) { m_fromColor = color; }
    Color ToColor() const { return m_toColor; }
    void SetToColor(Color color) { m_toColor = color; }

protected:
    void OnCreated() override;

private:
    void Update() override;

    Ref<Image> m_image;
    Ref<Label> m_text;
    Color m_fromColor;
    Color m_toColor;
    float m_time = 1;  ///< Radians a second.
};
