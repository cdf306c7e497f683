/*
 * Registers the spinner, whose whole behaviour is inline in its header.
 */
#include "ui/effects/UISpinner.h"

REGISTER_TYPE(UISpinner);
