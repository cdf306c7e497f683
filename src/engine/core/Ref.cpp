/*
 * Turns following a dead reference into an exception whose text tells a destroyed target from one
 * never assigned.
 */
#include "engine/core/Ref.h"

#include <stdexcept>

void ThrowDeadRef(bool wasSet) {
    throw std::runtime_error(wasSet ? "Used a reference to something destroyed" : "Used an empty reference");
}
