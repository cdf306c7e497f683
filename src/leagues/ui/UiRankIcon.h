#pragma once

#include "engine/scene/Component.h"

class Image;
class LayoutElement;
class RectTransform;

/// One league rank's icon in a strip of them; its layout element's minimum width sizes it.
class UiRankIcon : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<RectTransform> Rect() const { return m_rect; }
    Ref<::Image> Image() const { return m_image; }
    Ref<LayoutElement> Layout() const { return m_layout; }

private:
    Ref<RectTransform> m_rect;
    Ref<::Image> m_image;
    Ref<LayoutElement> m_layout;
};
