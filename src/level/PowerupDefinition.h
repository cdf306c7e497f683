#pragma once

/// The run's powerups. TOTAL stands for every running one.
enum class PowerupDefinition { NONE = 0, MULTIPLIER = 1, FRENZY = 2, SHIELD = 3, MAGNET = 4, TOTAL = 5 };
