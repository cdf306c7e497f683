#pragma once

#include "engine/scene/Component.h"

/// Sizes its rectangle, about the pivot, to what its layout group or its graphic would like: `{"vertical": true}`.
class ContentSizeFitter : public Component {
public:
    void Describe(Fields& fields) override;

    bool Fits(int axis) const { return axis == 0 ? m_horizontal : m_vertical; }

private:
    bool m_horizontal = false;
    bool m_vertical = false;
};
