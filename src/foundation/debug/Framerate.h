#pragma once

#include "engine/scene/Component.h"

class Label;

/// Shows the frame rate in the bottom left corner. It belongs on a child of a canvas.
class Framerate : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;
    void Update() override;

private:
    Rect m_rect{0.0f, 0.0f, 60.0f, 20.0f};
    Ref<Label> m_label;
};
