/*
 * Registers the asset type, which adds no fields or behaviour.
 */
#include "ui/text/StyledTextMaterialManager.h"

REGISTER_TYPE(StyledTextMaterialManager);
