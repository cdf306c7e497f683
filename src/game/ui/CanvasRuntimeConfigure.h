#pragma once

#include <string>

#include "engine/scene/Component.h"

class Canvas;

/// Puts a canvas on its sorting layer and at its order there when it starts, for a canvas made inside something else
/// that must still come out in front of (or behind) the rest of the interface.
class CanvasRuntimeConfigure : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    Ref<Canvas> m_canvas;
    std::string m_layerName = "Default";
    int m_orderInLayer = 0;
};
