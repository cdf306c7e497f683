/*
 * Turns a layer id into text through the engine's `EnumName`.
 */
#include "foundation/scene/Layers.h"

#include "engine/core/EnumNames.h"

std::string Layers::GetLayerName(LayerIds layer) { return EnumName(layer); }
