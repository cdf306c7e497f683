#pragma once

#include "engine/scene/Component.h"

class RectTransform;

/// Takes on another rectangle's height plus a padding, until that has held for two frames.
class UiResizer : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void Update() override;

    Ref<RectTransform> m_resizeController;
    float m_padding = 0;
    int m_validSizeCount = 0;
};
