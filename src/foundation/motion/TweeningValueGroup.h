#pragma once

#include <optional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

/// Values that move linearly to a target in scaled time, for a simulation that reads them every frame. Their owner
/// owns the group too, declares it before them, and calls `UpdateRunning` once a frame.
class TweeningValueGroup {
public:
    class TweeningValueBase {
    public:
        TweeningValueBase(const TweeningValueBase&) = delete;
        TweeningValueBase& operator=(const TweeningValueBase&) = delete;
        virtual ~TweeningValueBase() { m_group.RemoveFromRunning(*this); }

        virtual void Update() = 0;

    protected:
        explicit TweeningValueBase(TweeningValueGroup& group) : m_group(group) {}

        float m_prog = 0.0f;  ///< Seconds so far.
        float m_time = 0.0f;
        TweeningValueGroup& m_group;
    };

    template <class T>
    class TweeningValue : public TweeningValueBase {
    public:
        TweeningValue(T initial, Action<T> onUpdate, TweeningValueGroup& group);

        /// Starts from the current value unless given another, and takes its first step at once.
        void Tween(std::optional<T> starting, T target, float time);
        void Update() override;
        void Complete();
        T Current() const { return m_current; }
        /// Sets the value and stops any tween, without the callback.
        void InitValue(T value);

    private:
        T m_starting;
        T m_target;
        T m_current;
        Action<T> m_onUpdate;
    };

    using TweeningFloat = TweeningValue<float>;
    using TweeningVector2 = TweeningValue<Vec2>;
    using TweeningVector4 = TweeningValue<Vec4>;

    void AddToRunning(TweeningValueBase& value);
    void RemoveFromRunning(TweeningValueBase& value);
    /// When a value completes, the last one takes its slot and waits a frame.
    void UpdateRunning();

private:
    std::vector<TweeningValueBase*> m_tweens;
};

namespace Orvex {
using ::TweeningValueGroup;
}
