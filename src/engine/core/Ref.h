#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Tracked.h"

[[noreturn]] void ThrowDeadRef(bool wasSet);

/// A reference to a `Tracked` thing that somebody else owns. It tests false once the target is destroyed, and
/// following it then throws. It converts to and from `T*`, and a forward declaration of `T` is enough to hold one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : m_target(target), m_life(target ? target->Life() : LifeId()) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : m_target(other.Get()), m_life(other.Life()) {}

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const { return m_life.IsAlive() ? m_target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (!m_life.IsAlive()) ThrowDeadRef(IsSet());
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    /// Whether a target was assigned, be it alive or not.
    bool IsSet() const { return m_life.IsSet(); }
    LifeId Life() const { return m_life; }

    /// The target as a `U`, or nothing when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

private:
    T* m_target = nullptr;
    LifeId m_life;
};
