/*
 * Keeps one feature for each base type and passes events, queries, shared values and settings
 * between the features and their callers. Activation creates a feature, compares it with the
 * current holder of its base, loads its settings, registers it and runs PreInit. Init activates
 * the whole list in one go and later gives each feature's own Init a frame to itself. Listeners
 * and sticky providers are stored by event name, and events reach listeners through Deliver, which
 * holds a one-shot listener to one call. The header's templates rest on the untyped lookups here,
 * which compare exact types.
 */
#include "framework/host/FeatureManager.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "framework/diagnostics/Logging.h"

namespace {

std::string NameOf(const GameFeature& feature) { return TypeRegistry::NameOf(typeid(feature)); }

// True only for a strictly higher priority, so on a tie the feature that was registered first
// stays. The outcome is logged here because the caller drops a loser without a word.
bool Outranks(const GameFeature& newcomer, const GameFeature& registered, const std::type_info& base) {
    const int lead = newcomer.CheckPriority(registered);
    if (lead > 0) {
        Logging::LogAlways(
            "Feature {} has a higher priority than the currently registered {}, overwriting as implimentation for {}",
            NameOf(newcomer), NameOf(registered), TypeRegistry::NameOf(base));
    } else if (lead < 0) {
        Logging::LogAlways("Feature {} has a lower priority than the currently registered {} and will be ignored",
                           NameOf(newcomer), NameOf(registered));
    } else {
        Logging::LogError(
            "Feature {} with the same priority as {} has already been activated for base {}. It will be ignored and "
            "the duplicate feature implimenation define will need to be removed",
            NameOf(registered), NameOf(newcomer), TypeRegistry::NameOf(base));
    }
    return lead > 0;
}

// Turns a std::exception thrown during creation into null, so that one feature that cannot be made
// does not stop the rest of the list from being activated.
std::unique_ptr<GameFeature> TryCreate(const FeatureType& type, FeatureManager& manager) {
    try {
        return type.create(manager);
    } catch (const std::exception& error) {
        Logging::LogWarning(error.what());
        return nullptr;
    }
}

}  // namespace

FeatureManager::FeatureManager() = default;

FeatureManager::~FeatureManager() {
    // One at a time and last first, so that a feature's destructor still finds a sound manager.
    while (!m_featureRegistry.empty()) {
        // This local dies at the end of the pass, after pop_back, so a destructor that looks up
        // features no longer finds its own entry, only those ahead of it.
        const auto leaving = std::move(m_featureRegistry.back().feature);
        m_featureRegistry.pop_back();
    }
}

Sequence FeatureManager::Init(Delegate<bool()> isOnlineDelegate, std::vector<FeatureType> types) {
    for (const FeatureType& type : types) {
        Logging::LogIfDebug("FeatureManager: Activating {} [game]", TypeRegistry::NameOf(*type.implementation));
        ActivateFeature(type);
    }
    // Set after activation, so IsGameOnline has no delegate from this call yet while the features
    // are constructed, load their settings and run PreInit.
    m_isOnlineDelegate = isOnlineDelegate;
    co_await NextFrame();
    co_await InitialiseAllFeatures();
}

Sequence FeatureManager::InitialiseAllFeatures() {
    // The index and the fresh size on each pass allow the registry to grow during a wait: a
    // feature appended meanwhile still gets its Init. An Init that throws a std::exception is
    // logged, and the next feature follows.
    for (size_t i = 0; i < m_featureRegistry.size(); ++i) {
        GameFeature& feature = *m_featureRegistry[i].feature;
        try {
            feature.Init();
        } catch (const std::exception& error) {
            Logging::LogError("Exception when attempting to initialise {}: {}", NameOf(feature), error.what());
        }
        co_await NextFrame();
    }
}

void FeatureManager::ActivateFeature(const FeatureType& type) {
    const std::string name = TypeRegistry::NameOf(*type.implementation);
    std::unique_ptr<GameFeature> newcomer = TryCreate(type, *this);
    if (!newcomer) return Logging::LogError("Failed to create instance of {} as GameFeature", name);

    // Rank is settled first, but the old feature is replaced only once the newcomer's settings
    // have loaded. A failed load therefore leaves the registered feature in place.
    const GameFeature* registered = FindFeature(*type.base);
    if (registered && !Outranks(*newcomer, *registered, *type.base)) return;
    if (!newcomer->LoadSettings()) {
        return Logging::LogError("Failed to load settings for {}, so it will not be activated", name);
    }
    Logging::LogIfDebug("Successfully loaded settings for {}", name);

    auto slot = std::ranges::find(m_featureRegistry, std::type_index(*type.base), &RegisteredFeature::base);
    // A replacement takes over its predecessor's slot and with it the place in the initialisation
    // and update order. A new base goes to the end.
    if (slot == m_featureRegistry.end()) slot = m_featureRegistry.insert(slot, {*type.base, nullptr});
    // This destroys the feature that held the slot. PreInit follows the assignment, so the
    // newcomer can already be found through the manager.
    slot->feature = std::move(newcomer);
    slot->feature->PreInit();
}

// Features are reached in registry order from the moment they are activated, so an Update can come
// before the feature's own Init.
void FeatureManager::Update() {
    for (const RegisteredFeature& entry : m_featureRegistry) entry.feature->Update();
}

void FeatureManager::UpdateLoading() {
    for (const RegisteredFeature& entry : m_featureRegistry) entry.feature->UpdateLoading();
}

// Matches the base under which a feature was registered. Asking for an implementation type finds
// nothing unless it is its own base.
GameFeature* FeatureManager::FindFeature(const std::type_info& base) const {
    const auto found = std::ranges::find(m_featureRegistry, std::type_index(base), &RegisteredFeature::base);
    return found == m_featureRegistry.end() ? nullptr : found->feature.get();
}

GameFeature* FeatureManager::FindRequiredFeature(const std::type_info& base) const {
    GameFeature* feature = FindFeature(base);
    if (!feature) {
        Logging::LogError(
            "Required feature {} has not been registered, check that you've eanabled it in Orvex Manager and that you "
            "have defined an implimentation",
            TypeRegistry::NameOf(base));
    }
    return feature;
}

void FeatureManager::ListenForGameFeatureEvent(const std::string& eventType, GameFeatureEventCallback callback) {
    Listen(eventType, {std::move(callback), nullptr});
}

void FeatureManager::ListenForEventOneShot(const std::string& eventType, GameFeatureEventCallback callback) {
    // The flag is shared by every copy of this listener, so a call through one copy spends them
    // all.
    Listen(eventType, {std::move(callback), std::make_shared<bool>(false)});
}

void FeatureManager::Listen(const std::string& eventType, Listener listener) {
    // Works on a copy, since a callback may add or remove sticky providers. A provider that
    // returns null arguments is skipped.
    for (const StickyProvider& provider : std::vector(m_immediateNotifyRegistry[eventType])) {
        if (const auto args = provider.makeArgs()) Deliver(listener, eventType, provider.sender, *args);
    }
    std::vector<Listener>& listeners = m_eventListenerRegistry[eventType];
    listeners.push_back(std::move(listener));
    // Spent one-shots are swept here, not when they fire, so they stay in the list until the next
    // Listen for the same event. The sweep also drops the listener just added if a sticky event
    // has already spent it.
    std::erase_if(listeners, [](const Listener& each) { return !each.callback || (each.spent && *each.spent); });
}

void FeatureManager::StopListeningForGameFeatureEvent(const std::string& eventType,
                                                      const GameFeatureEventCallback& callback) {
    std::vector<Listener>& listeners = m_eventListenerRegistry[eventType];
    // One-shot listeners are passed over, and only the first match goes: a callback registered
    // twice must be stopped twice.
    const auto found =
        std::ranges::find_if(listeners, [&](const Listener& each) { return !each.spent && each.callback == callback; });
    if (found != listeners.end()) listeners.erase(found);
}

Sequence FeatureManager::CoWaitForEvent(std::string eventType) {
    // The callback writes to a local of this coroutine, so it is bound to a tracked object with
    // the same lifetime. For a sticky event it can run inside the call below, and then no frame is
    // waited.
    const Tracked scope;
    bool delivered = false;
    ListenForEventOneShot(eventType, {&scope, [&] { delivered = true; }});
    while (!delivered) co_await NextFrame();
}

void FeatureManager::Deliver(const Listener& listener, const std::string& eventType, EventSender sender,
                             GameFeatureArgs& args) {
    // The flag is set before the callback runs, so a callback that broadcasts the same event again
    // is not called a second time.
    if (listener.spent && std::exchange(*listener.spent, true)) return;
    listener.callback(eventType, sender, args);
}

void FeatureManager::BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender,
                                               GameFeatureArgs& args) {
    const auto found = m_eventListenerRegistry.find(eventType);
    if (found == m_eventListenerRegistry.end()) return;
    // Iterates over a copy, so callbacks may start or stop listening. One removed during the
    // broadcast is still called this time. All receive the same args object, so a change made by
    // one is seen by those after it.
    for (const Listener& listener : std::vector(found->second)) Deliver(listener, eventType, sender, args);
}

void FeatureManager::BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender,
                                               GameFeatureArgs&& args) {
    // A named rvalue reference is an lvalue, so this picks the overload above and does not call
    // itself.
    BroadcastGameFeatureEvent(eventType, sender, args);
}

void FeatureManager::BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender, bool boolArg) {
    BroadcastGameFeatureEvent(eventType, sender, BoolEventArgs(boolArg));
}

void FeatureManager::BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender,
                                               const std::string& stringArg) {
    BroadcastGameFeatureEvent(eventType, sender, StringEventArgs(stringArg));
}

// Without this overload a string literal would choose the bool one, because pointer to bool is a
// built-in conversion and ranks ahead of building a std::string.
void FeatureManager::BroadcastGameFeatureEvent(const std::string& eventType, EventSender sender,
                                               const char* stringArg) {
    BroadcastGameFeatureEvent(eventType, sender, StringEventArgs(stringArg));
}

void FeatureManager::ImmediatelyNotifyListeners(const std::string& eventType) {
    ImmediatelyNotifyListeners(eventType, {this, &FeatureManager::NotifierNullArgs}, this);
}

void FeatureManager::ImmediatelyNotifyListeners(const std::string& eventType, QueryOnListenStartArgs provider,
                                                EventSender sender) {
    // Providers add up: with two for one event, a late ordinary listener is called twice, a
    // one-shot only once.
    m_immediateNotifyRegistry[eventType].push_back({std::move(provider), sender});
}

void FeatureManager::StopImmediatelyNotifyingListeners(const std::string& eventType) {
    StopImmediatelyNotifyingListeners(eventType, {this, &FeatureManager::NotifierNullArgs});
}

void FeatureManager::StopImmediatelyNotifyingListeners(const std::string& eventType,
                                                       const QueryOnListenStartArgs& provider) {
    std::vector<StickyProvider>& providers = m_immediateNotifyRegistry[eventType];
    // Compares the provider alone, not the sender, and removes the first match.
    const auto found = std::ranges::find(providers, provider, &StickyProvider::makeArgs);
    if (found != providers.end()) providers.erase(found);
}

void FeatureManager::RegisterCustomGameQuery(const std::string& queryName, GameQueryDelegate gameQuery) {
    // A later registration replaces the earlier one, and an empty delegate withdraws the query,
    // since Ask treats it as unanswered.
    m_gameQueryRegister[queryName] = std::move(gameQuery);
}

// Has three outcomes for QueryCustomGameData: nullopt means no usable answer, an optional around
// an empty any means an answer of nothing, and otherwise the any holds exactly the expected type.
std::optional<std::any> FeatureManager::Ask(const std::string& queryName, const GameFeatureArgs* args,
                                            const std::type_info& expected) const {
    const auto found = m_gameQueryRegister.find(queryName);
    if (found == m_gameQueryRegister.end() || !found->second) return std::nullopt;

    std::any answer = found->second(args);
    // No conversion is tried: an int answer to a query for a float is logged as an error and the
    // asker gets its default.
    if (!answer.has_value() || answer.type() == expected) return std::make_optional(std::move(answer));
    Logging::LogError(
        "QueryCustomGameData got an invalid value for query '{}', expected type {} to be returned but got {} instead",
        queryName, TypeRegistry::NameOf(expected), TypeRegistry::NameOf(answer.type()));
    return std::nullopt;
}

void FeatureManager::SetSharedProperty(const std::string& key, std::any value) {
    // The type is stored as given, so a string literal is kept as a const char* and a later
    // request for std::string fails. Pass a std::string instead.
    m_sharedProperties[key] = std::move(value);
}

// An absent key gives null silently, while a value of another type also logs an error. The pointer
// leads into the map, so the header's getter copies the value at once.
const std::any* FeatureManager::FindProperty(const std::string& key, const std::type_info& expected) const {
    const auto found = m_sharedProperties.find(key);
    if (found == m_sharedProperties.end()) return nullptr;
    if (found->second.type() == expected) return &found->second;
    Logging::LogError("Shared feature propety with key {} found, but it was not the requested type {}", key,
                      TypeRegistry::NameOf(expected));
    return nullptr;
}

void FeatureManager::LogMissingProperty(const std::string& key) {
    Logging::LogError("Required property {} not found", key);
}

Object* FeatureManager::FindSettings(const std::type_info& type) const {
    const auto found = m_settings.find(type);
    return found == m_settings.end() ? nullptr : found->second.Get();
}

void FeatureManager::OnSettingsReloaded(Ref<Object> settings) {
    // LoadSettings calls this on a first load as well as on a reload, but not when it returns
    // cached settings. Defaults made by GetSettings are not announced.
    BroadcastGameFeatureEvent(GameFeatureEventTypes::OnSettingsReloaded, this, FeatureSettingsArgs(settings));
}

void FeatureManager::LogSettingsNotFound(const std::type_info& type, const std::string& resourcePath) {
    Logging::LogError("{}: Settings not found at {}, using default values", TypeRegistry::NameOf(type), resourcePath);
}

void FeatureManager::LogSettingsNotLoaded(const std::type_info& type) {
    Logging::LogError("FeatureManager: No Settings not found for {}, applying default values",
                      TypeRegistry::NameOf(type));
}
