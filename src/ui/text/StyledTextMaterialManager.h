#pragma once

#include "engine/assets/Asset.h"

/// The text styles' materials. The distance-field labels carry their outline and glow themselves, so this holds
/// nothing; it is here so that content may name it.
class StyledTextMaterialManager : public Asset {};
