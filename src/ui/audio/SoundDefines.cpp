/*
 * Registers the field-less `MusicDefines` asset type; the header's cues need no code here.
 */
#include "ui/audio/SoundDefines.h"

REGISTER_TYPE(MusicDefines);
