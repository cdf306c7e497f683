#pragma once

#include "engine/scene/Component.h"

/// The switch for a canvas's input: while it is disabled the pointer goes through that canvas's graphics. A canvas
/// without one does as the canvas around it does, and an outermost one takes input.
class GraphicRaycaster : public Component {};
