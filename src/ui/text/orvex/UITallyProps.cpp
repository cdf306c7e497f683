/*
 * Registers the type of the tally settings, which extends TallyProps unchanged.
 */
#include "ui/text/orvex/UITallyProps.h"

REGISTER_TYPE(Orvex::UITallyProps);
