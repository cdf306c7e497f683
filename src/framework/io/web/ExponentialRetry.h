#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

/// Spaces out attempts at something that keeps failing: after the n-th, the next must wait base × n² seconds of scaled
/// time, up to a maximum. Ask CanRetry, call DoAttempt when trying, and Success when it worked.
class ExponentialRetry {
public:
    static constexpr double EXPONENT = 2.0;

    ExponentialRetry(float baseRetrySeconds, float maxRetrySeconds)
        : m_baseRetrySecs(baseRetrySeconds), m_maxRetrySeconds(maxRetrySeconds) {}

    int NumAttempts() const { return m_attempts; }
    bool CanRetry() const { return m_attempts == 0 || Time::Now() > m_nextAttempt; }

    void DoAttempt() {
        const float wait = m_baseRetrySecs * static_cast<float>(std::pow(++m_attempts, EXPONENT));
        m_nextAttempt = Time::Now() + std::min(wait, m_maxRetrySeconds);
    }

    void Success() { m_attempts = 0; }

    /// Holds back the next try, which then counts as the second.
    void SetDelaySecs(float initialDelay) {
        m_attempts = 1;
        m_nextAttempt = Time::Now() + initialDelay;
    }

private:
    int m_attempts = 0;
    float m_baseRetrySecs;
    float m_nextAttempt = 0;
    float m_maxRetrySeconds;
};
