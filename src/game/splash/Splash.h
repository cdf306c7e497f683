#pragma once

#include "engine/scene/Component.h"

/// The loading screen: the logo, the bar and the intro texts.
// PENDING: the bar, the logo's burst and the intro.
class Splash : public Component {};
