#pragma once

#include <memory>

#include "ui/haptics/ZarnHapticAndroid.h"

namespace HapticFactory {

/// The haptics of this platform. They stay silent until their `Init`.
inline std::unique_ptr<ZarnHaptic> CreateHaptic() { return std::make_unique<ZarnHapticAndroid>(); }

}  // namespace HapticFactory
