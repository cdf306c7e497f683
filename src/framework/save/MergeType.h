#pragma once

/// How a cloud record is applied to what the player has on this device.
enum class MergeType { ADDITIVE, REPLACE };
