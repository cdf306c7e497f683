#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tracked.h"

template <class Signature>
class Delegate;

/// A stored callback, weak on its owner: once the owner is gone it tests false, and calling it does nothing and gives
/// a default value. An empty one behaves the same. It may be replaced or destroyed from inside its own call.
///
///     Action<int> a{this, &Buoy::OnRung};                  // equal to any other with this target and method
///     Action<int> b{this, [this](int n) { m_rings += n; }};  // equal only to its own copies
///     Action<int> c = [](int n) { Log::Info("{}", n); };   // without captures it needs no owner
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(T* target, Method method) : m_owner(target->Life()) {
        std::memcpy(m_identity.data(), &method, sizeof method);
        Hold([target, method](Args... args) { return static_cast<R>((target->*method)(std::forward<Args>(args)...)); });
    }

    template <class Function>
        requires(!std::is_member_function_pointer_v<Function> && std::is_invocable_r_v<R, Function&, Args...>)
    Delegate(const Tracked* owner, Function function) : m_owner(owner->Life()) {
        Hold(std::move(function));
    }

    template <class Function>
        requires(!std::is_null_pointer_v<Function> && std::is_convertible_v<Function, R (*)(Args...)>)
    Delegate(Function function) {
        R (*pointer)(Args...) = function;
        std::memcpy(m_identity.data(), static_cast<const void*>(&pointer), sizeof pointer);
        Hold(pointer);
    }

    explicit operator bool() const { return m_callable && (!m_owner.IsSet() || m_owner.IsAlive()); }

    R operator()(Args... args) const {
        if (!*this) return R();
        const auto keptForTheCall = m_callable;
        return m_call(keptForTheCall.get(), std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (m_callable == other.m_callable) return true;
        return m_identity != Identity() && m_identity == other.m_identity && m_owner == other.m_owner;
    }

    bool IsOwnedBy(const Tracked* owner) const { return m_owner == owner->Life(); }
    /// The life that the delegate is bound to; unset for a free function.
    LifeId Owner() const { return m_owner; }

private:
    using Identity = std::array<uintptr_t, 2>;

    template <class Function>
    void Hold(Function function) {
        m_callable = {static_cast<void*>(new Function(std::move(function))),
                      +[](void* held) { delete static_cast<Function*>(held); }};
        m_call = [](void* held, Args... args) {
            return static_cast<R>((*static_cast<Function*>(held))(std::forward<Args>(args)...));
        };
    }

    LifeId m_owner;
    Identity m_identity{};
    std::shared_ptr<void> m_callable;
    R (*m_call)(void*, Args...) = nullptr;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

/// Listeners called in the order they were added. A broadcast goes to those who listened when it began and are still
/// alive, so listeners may add, remove or destroy anything, the event included. One that throws is logged.
template <class... Args>
class Event {
public:
    void Add(Action<Args...> listener) {
        Edit([&](List& list) { list.push_back(std::move(listener)); });
    }

    /// Removes the latest listener that equals this one.
    void Remove(const Action<Args...>& listener) {
        Edit([&](List& list) {
            for (size_t i = list.size(); i-- > 0;) {
                if (list[i] == listener) return void(list.erase(list.begin() + static_cast<ptrdiff_t>(i)));
            }
        });
    }

    void RemoveAllOf(const Tracked* owner) {
        Edit([&](List& list) { std::erase_if(list, [&](const auto& each) { return each.IsOwnedBy(owner); }); });
    }

    void operator+=(Action<Args...> listener) { Add(std::move(listener)); }
    void operator-=(const Action<Args...>& listener) { Remove(listener); }
    void Clear() { m_listeners.reset(); }

    bool HasListeners() const {
        if (!m_listeners) return false;
        for (const auto& listener : *m_listeners) {
            if (listener) return true;
        }
        return false;
    }

    void operator()(Args... args) const {
        const auto listeners = m_listeners;
        if (!listeners) return;
        for (const auto& listener : *listeners) {
            try {
                listener(args...);
            } catch (...) {
                Log::CurrentException("an event listener");
            }
        }
    }

private:
    using List = std::vector<Action<Args...>>;

    /// The list is shared with running broadcasts, and copied only if it is edited during one.
    template <class Change>
    void Edit(Change change) {
        if (m_listeners.use_count() != 1) m_listeners = std::make_shared<List>(m_listeners ? *m_listeners : List());
        std::erase_if(*m_listeners, [](const auto& listener) { return !listener; });
        change(*m_listeners);
    }

    std::shared_ptr<List> m_listeners;
};
