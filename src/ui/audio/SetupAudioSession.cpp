/*
 * Registers a component type whose OnStart does nothing.
 */
#include "ui/audio/SetupAudioSession.h"

REGISTER_TYPE(SetupAudioSession);
