/*
 * Describes the save key as a required field of the settings.
 */
#include "framework/save/StateSaveFeatureSettings.h"

#include "engine/core/Fields.h"

void StateSaveFeatureSettings::Describe(Fields& fields) { fields.Required("saveKey", saveKey); }
