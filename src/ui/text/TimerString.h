#pragma once

#include <string>

namespace Orvex {

/// A stopwatch reading such as "1:05" or "1:02:05.50", rewritten only when what it shows changes.
class TimerString {
public:
    enum class Accuracy { MINUTES, SECONDS, HUNDREDTHS };

    TimerString() { Rewrite(); }

    void SetTime(float seconds);
    void SetAccuracy(Accuracy accuracy);
    const std::string& ToString() const { return m_timeBuilder; }

private:
    void Rewrite();

    std::string m_timeBuilder;
    float m_seconds = 0;
    Accuracy m_acc = Accuracy::SECONDS;
};

}  // namespace Orvex
