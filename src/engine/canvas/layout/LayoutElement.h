#pragma once

#include "engine/scene/Component.h"

/// What an object asks of the layout group above it, or of its own size fitter. A size below zero asks nothing.
class LayoutElement : public Component {
public:
    void Describe(Fields& fields) override;

    float PreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float width) { m_preferredWidth = width; }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float height) { m_preferredHeight = height; }
    float PreferredAlong(int axis) const { return axis == 0 ? m_preferredWidth : m_preferredHeight; }
    float MinAlong(int axis) const { return axis == 0 ? m_minWidth : m_minHeight; }
    /// Its share of the room that is left over in a row or a column.
    float Flexible() const { return m_flexible; }
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }

private:
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    float m_minWidth = 0;
    float m_minHeight = 0;
    float m_flexible = 0;
    bool m_ignoreLayout = false;
};
