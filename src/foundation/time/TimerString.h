#pragma once

#include <string>

/// A number of seconds as "1:15.25", rebuilt only when what it shows has changed. It starts empty.
class TimerString {
public:
    enum class Accuracy { MINUTES, SECONDS, HUNDREDTHS };

    void SetTime(float seconds);
    /// Except for hundredths, this shows from the next change of the whole second.
    void SetAccuracy(Accuracy accuracy);
    const std::string& ToString() const { return m_timeBuilder; }

private:
    std::string m_timeBuilder;
    float m_seconds = 0.0f;
    Accuracy m_acc = Accuracy::SECONDS;
};
