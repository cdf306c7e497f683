#pragma once

// The marker lives beside the fish, which can be tapped too; this header keeps the aquarium's includes short.
#include "world/fish/FishInterfaces.h"
