#pragma once

#include "engine/scene/Component.h"

/// Turns its object without end, in unscaled time: for loading icons and rays.
class UISpinner : public Component {
public:
    void Describe(Fields& fields) override { fields("m_speed", m_speed); }

private:
    void Update() override { Owner()->Rotate({0, 0, -m_speed * Time::UnscaledDelta()}); }

    float m_speed = 300;  ///< Degrees a second, clockwise.
};
