/*
 * Plays vibration patterns on a given haptics service: the death pattern is one fading vibration,
 * while the others go through TwoPulses, which vibrates at once and books the second pulse for
 * later.
 */
#include "level/run/HapticExtentions.h"

#include "engine/tween/Tween.h"
#include "ui/haptics/ZarnHaptic.h"

namespace HapticExtentions {
namespace {

constexpr float SECOND_PULSE_DELAY = 0.1f;

// With `unscaled` the gap runs in real time; without it the time scale stretches the gap, so at
// half speed 0.1 s lasts 0.2 s.
void TwoPulses(ZarnHaptic& haptic, ZarnHaptic::Vibration first, ZarnHaptic::Vibration second, bool unscaled) {
    haptic.Vibrate(first);
    // The call falls silent with the service.
    Tween::DelayedCall(nullptr, SECOND_PULSE_DELAY, Action<>(&haptic, [&haptic, second] { haptic.Vibrate(second); }))
        .Unscaled(unscaled);
}

}  // namespace

void VibrateOnDeath(ZarnHaptic& haptic) { haptic.StartReducingHaptic(1.0f, 0.5f); }
void VibrateOnShieldDeath(ZarnHaptic& haptic) {
    TwoPulses(haptic, ZarnHaptic::Vibration::HEAVY, ZarnHaptic::Vibration::LIGHT, false);
}
void PowerupPickup(ZarnHaptic& haptic) {
    TwoPulses(haptic, ZarnHaptic::Vibration::LIGHT, ZarnHaptic::Vibration::HEAVY, true);
}
void HapticButtonEnabled(ZarnHaptic& haptic) {
    TwoPulses(haptic, ZarnHaptic::Vibration::LIGHT, ZarnHaptic::Vibration::HEAVY, true);
}

}  // namespace HapticExtentions
