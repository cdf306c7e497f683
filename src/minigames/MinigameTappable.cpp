/*
 * Passes a tap on to its handler and describes no fields.
 */
#include "minigames/MinigameTappable.h"

REGISTER_TYPE(MinigameTappable);

void MinigameTappable::Describe(Fields&) {}

void MinigameTappable::Tap() {
    if (Enabled() && OnTap) OnTap();
}
