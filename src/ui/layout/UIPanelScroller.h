#pragma once

#include "engine/scene/Component.h"

class RectTransform;

/// Scrolls a strip sideways without end. The strip is twice as wide as its rectangle.
class UIPanelScroller : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;

private:
    void Update() override;

    Ref<RectTransform> m_scroller;
    float m_speed = 0;
    float m_direction = 0;
    float m_width = 0;
};
