#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/host/GameFeatureArgs.h"

/// Who raised an event. It serves for comparing, not for following.
using EventSender = const void*;

/// A listener on the event bus: `{this, &Foo::OnThing}` or `{this, [this] { ... }}`. Like a Delegate it falls silent
/// with its owner, and equals any other made from the same target and method. It takes only what it needs:
///
///     void OnSaved();
///     void OnOnline(const BoolEventArgs& args);  // called only if the event carries such a record
///     void OnAny(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
class GameFeatureEventCallback {
public:
    GameFeatureEventCallback() = default;

    template <class T, class Class, class R, class... Params>
    GameFeatureEventCallback(T* target, R (Class::*method)(Params...)) : m_target(target->Life()) {
        std::memcpy(m_method.data(), &method, sizeof method);
        Bind<Params...>(target, [target, method](Params... params) { (target->*method)(params...); });
    }

    template <class Function>
        requires std::is_class_v<Function>
    GameFeatureEventCallback(const Tracked* owner, Function function) {
        // The type of a std::function is only borrowed, to learn the parameters.
        [&]<class R, class... Params>(std::function<R(Params...)>*) {
            Bind<Params...>(owner, std::move(function));
        }(static_cast<decltype(std::function(function))*>(nullptr));
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }

    void operator()(const std::string& eventType, EventSender sender, GameFeatureArgs& args) const {
        m_call(eventType, sender, args);
    }

    bool operator==(const GameFeatureEventCallback& other) const {
        return m_call == other.m_call || (m_target.IsSet() && m_target == other.m_target && m_method == other.m_method);
    }

private:
    template <class... Params, class Function>
    void Bind(const Tracked* owner, Function function) {
        m_call = {owner, [function = std::move(function)](const std::string& eventType, EventSender sender,
                                                          GameFeatureArgs& args) mutable {
                      if constexpr (sizeof...(Params) == 0) {
                          function();
                      } else if constexpr (sizeof...(Params) == 1) {
                          if (auto* typed = args.GetArgsAsValidType<std::remove_cvref_t<Params>...>()) function(*typed);
                      } else {
                          function(eventType, sender, args);
                      }
                  }};
    }

    Action<const std::string&, EventSender, GameFeatureArgs&> m_call;
    LifeId m_target;
    std::array<uintptr_t, 2> m_method{};
};
