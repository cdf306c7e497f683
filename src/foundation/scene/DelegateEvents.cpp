/*
 * Registers a component that adds no state or behaviour to its base.
 */
#include "foundation/scene/DelegateEvents.h"

REGISTER_TYPE(DelegateEvents);
