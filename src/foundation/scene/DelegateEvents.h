#pragma once

#include "engine/scene/Component.h"

/// A marker with no behaviour of its own.
class DelegateEvents : public Component {};
