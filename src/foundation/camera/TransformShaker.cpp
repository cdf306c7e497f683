/*
 * Runs a `Shake` as a coroutine, one step per frame. Each position is built from the one saved at
 * the start, so offsets don't add up, and other moves of the object are overwritten meanwhile.
 */
#include "foundation/camera/TransformShaker.h"

Sequence TransformShaker::Shake(float magnitude, float period, float time, ::Shake::ShakeFade fade,
                                ::Shake::ShakeMovement movement) {
    m_startPos = m_trans->LocalPosition();
    m_shake.StartShake(magnitude, period, time, fade, movement);
    for (float elapsed = 0.0f; m_trans && elapsed < time; elapsed += Time::Delta()) {
        m_shake.UpdateShake(Time::Delta());
        m_trans->SetLocalPosition(m_startPos + Vec3(m_shake.Offset(), 0.0f));
        co_await NextFrame();
    }
}
