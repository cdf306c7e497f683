#pragma once

class ZarnHaptic;

/// The four vibration patterns, so that the same event always feels the same. Whether anything is felt is the
/// haptics service's decision.
namespace HapticExtentions {

/// A continuous vibration fading from full strength over half a second.
void VibrateOnDeath(ZarnHaptic& haptic);
/// Heavy, then light 0.1 s later in game time, so that a slow motion stretches the gap.
void VibrateOnShieldDeath(ZarnHaptic& haptic);
/// Light, then heavy 0.1 s later in real time.
void PowerupPickup(ZarnHaptic& haptic);
/// Light, then heavy 0.1 s later in real time.
void HapticButtonEnabled(ZarnHaptic& haptic);

}  // namespace HapticExtentions
