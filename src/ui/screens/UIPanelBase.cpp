/*
 * Registers the panel type, whose behaviour stands inline in its header.
 */
#include "ui/screens/UIPanelBase.h"

REGISTER_TYPE(UIPanelBase);
