#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameQueryKeys.h"
#include "framework/host/SharedFeatureKeys.h"

/// The meeting point of the whole game: it owns the features, and carries events, queries, shared properties and
/// settings between them and everything else. Main thread only.
///
///     features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, {this, &Foo::OnSaved});
///     features.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged, this, true);
class FeatureManager : public Tracked {
public:
    /// The arguments are null if the asker passed none. The answer must have exactly the type that askers expect.
    using GameQueryDelegate = Delegate<std::any(const GameFeatureArgs*)>;
    /// Makes the arguments that a late listener of a sticky event receives.
    using QueryOnListenStartArgs = Delegate<std::shared_ptr<GameFeatureArgs>()>;

    FeatureManager();
    ~FeatureManager();

    // Features.

    /// Activates the features at once, waits a frame, and then initialises one a frame.
    Sequence Init(Delegate<bool()> isOnlineDelegate, std::vector<FeatureType> types);
    Sequence InitialiseAllFeatures();
    void ActivateFeature(const FeatureType& type);
    template <class T>
    void ActivateFeatureForBaseType() {
        for (const FeatureType& type : FeatureList()) {
            if (*type.base == typeid(T) || *type.implementation == typeid(T)) ActivateFeature(type);
        }
    }
    void Update();
    void UpdateLoading();
    bool IsGameOnline() const { return m_isOnlineDelegate(); }

    /// T is the feature base, not the implementation. Null if there is none.
    template <class T>
    T* GetFeature() const {
        return static_cast<T*>(FindFeature(typeid(T)));
    }
    /// Also logs an error if there is none.
    template <class T>
    T* GetRequiredFeature() const {
        return static_cast<T*>(FindRequiredFeature(typeid(T)));
    }
    template <class T>
    bool HasFeature() const {
        return FindFeature(typeid(T)) != nullptr;
    }

    // Events. A broadcast calls, at once and in order, those who listened when it began. What a listener throws ends
    // the broadcast and reaches the broadcaster.

    /// A listener of a sticky event is called at once, and then joins the others.
    void ListenForGameFeatureEvent(const std::string& eventType, GameFeatureEventCallback callback);
    void StopListeningForGameFeatureEvent(const std::string& eventType, const GameFeatureEventCallback& callback);
    void ListenForEventOneShot(const std::string& eventType, GameFeatureEventCallback callback);
    Sequence CoWaitForEvent(std::string eventType);

    void BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    void BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender,
                                   GameFeatureArgs&& args = NullEventArgs());
    void BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender, bool boolArg);
    void BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender, const std::string& stringArg);
    void BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender, const char* stringArg);

    /// Makes an event sticky. It broadcasts nothing: broadcast first, for those who already listen.
    void ImmediatelyNotifyListeners(const std::string& eventType);
    /// Late listeners get `sender` as the sender.
    void ImmediatelyNotifyListeners(const std::string& eventType, QueryOnListenStartArgs provider,
                                    EventSender sender = nullptr);
    void StopImmediatelyNotifyingListeners(const std::string& eventType);
    void StopImmediatelyNotifyingListeners(const std::string& eventType, const QueryOnListenStartArgs& provider);
    std::shared_ptr<GameFeatureArgs> NotifierNullArgs() const { return std::make_shared<NullEventArgs>(); }

    // Queries and shared properties.

    void RegisterCustomGameQuery(const std::string& queryName, GameQueryDelegate gameQuery);
    bool HasRequiredQuery(const std::string& /*queryName*/, const std::string& /*neededForFeature*/) const {
        return true;
    }
    /// The default if nobody answers, or (with an error) if the answer is not a T. An empty answer is a null pointer.
    template <class T>
    T QueryCustomGameData(const std::string& queryName, T defaultValue = {},
                          const GameFeatureArgs* args = nullptr) const {
        const std::optional<std::any> answer = Ask(queryName, args, typeid(T));
        if (!answer) return defaultValue;
        if (answer->has_value()) return std::any_cast<T>(*answer);
        return requires { typename T::element_type; } || std::is_pointer_v<T> ? T() : defaultValue;
    }

    void SetSharedProperty(const std::string& key, std::any value);
    template <class T>
    bool GetSharedProperty(const std::string& key, T& value, std::type_identity_t<T> defaultValue = {}) const {
        const std::any* found = FindProperty(key, typeid(T));
        value = found ? std::any_cast<T>(*found) : defaultValue;
        return found != nullptr;
    }
    template <class T>
    bool GetRequiredSharedProperty(const std::string& key, T& value) const {
        if (GetSharedProperty(key, value)) return true;
        LogMissingProperty(key);
        return false;
    }

    // Settings assets, one of each type.

    /// A missing asset is an error, and gives default settings.
    template <class T>
    Ref<T> LoadSettings(const std::string& resourcePath, bool reload = false) {
        if (Object* cached = FindSettings(typeid(T)); cached && !reload) return static_cast<T*>(cached);
        Ref<T> settings = Resources::Load<T>(resourcePath);
        if (!settings) {
            LogSettingsNotFound(typeid(T), resourcePath);
            settings = MakeDefaultSettings<T>();
        }
        ApplySettings(settings);
        OnSettingsReloaded(settings);
        return settings;
    }
    /// Asking for settings that were never loaded is an error, and gives default settings.
    template <class T>
    Ref<T> GetSettings() {
        if (!FindSettings(typeid(T))) {
            LogSettingsNotLoaded(typeid(T));
            ApplySettings(MakeDefaultSettings<T>());
        }
        return static_cast<T*>(FindSettings(typeid(T)));
    }
    template <class T>
    void ApplySettings(Ref<T> settings) {
        m_settings[typeid(T)] = settings;
    }
    void OnSettingsReloaded(Ref<Object> settings);

private:
    struct RegisteredFeature {
        std::type_index base;
        std::unique_ptr<GameFeature> feature;
    };
    struct Listener {
        GameFeatureEventCallback callback;
        std::shared_ptr<bool> spent;  ///< Only a one-shot listener has this; broadcasts under way share it.
    };
    struct StickyProvider {
        QueryOnListenStartArgs makeArgs;
        EventSender sender;
    };

    template <class T>
    Ref<T> MakeDefaultSettings() {
        return static_cast<T*>(m_defaultSettings.emplace_back(std::make_unique<T>()).get());
    }

    GameFeature* FindFeature(const std::type_info& base) const;
    GameFeature* FindRequiredFeature(const std::type_info& base) const;
    void Listen(const std::string& eventType, Listener listener);
    static void Deliver(const Listener& listener, const std::string& eventType, EventSender sender,
                        GameFeatureArgs& args);
    std::optional<std::any> Ask(const std::string& queryName, const GameFeatureArgs* args,
                                const std::type_info& expected) const;
    const std::any* FindProperty(const std::string& key, const std::type_info& expected) const;
    Object* FindSettings(const std::type_info& type) const;
    static void LogMissingProperty(const std::string& key);
    static void LogSettingsNotFound(const std::type_info& type, const std::string& resourcePath);
    static void LogSettingsNotLoaded(const std::type_info& type);

    std::map<std::string, std::vector<Listener>> m_eventListenerRegistry;
    std::map<std::string, std::vector<StickyProvider>> m_immediateNotifyRegistry;
    std::map<std::string, std::any> m_sharedProperties;
    std::map<std::type_index, Ref<Object>> m_settings;
    std::vector<std::unique_ptr<Object>> m_defaultSettings;
    std::map<std::string, GameQueryDelegate> m_gameQueryRegister;
    Delegate<bool()> m_isOnlineDelegate;
    std::vector<RegisteredFeature> m_featureRegistry;
};
