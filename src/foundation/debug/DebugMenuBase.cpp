/*
 * Registers the component type, which adds no behaviour of its own.
 */
#include "foundation/debug/DebugMenuBase.h"

REGISTER_TYPE(DebugMenuBase);
