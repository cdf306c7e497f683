#pragma once

#include "engine/scene/Component.h"

/// Cuts the graphics below its object to its rectangle, for the eye and for the pointer. The cut is upright on the
/// screen, so a mask should not be tilted.
class RectMask : public Component {};
