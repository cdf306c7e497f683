#pragma once

#include "engine/scene/Component.h"

/// Base of on-screen debug menus.
class DebugMenuBase : public Component {};
