#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Tracked.h"

class FeatureManager;

/// A pluggable part of the game, such as adverts or leagues. Features never call each other: they meet through the
/// feature manager's events, queries and shared properties. To add one, enter it in FeatureList.cpp.
class GameFeature : public Tracked {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class RegistrationPriority { Debug = -1, Normal = 0, Override = 1 };

    explicit GameFeature(::FeatureManager& featureManager) : m_featureManager(featureManager) {}
    virtual ~GameFeature() = default;

    ::FeatureManager& FeatureManager() const { return m_featureManager; }

    /// Of two implementations of one base, the higher is registered.
    virtual RegistrationPriority Priority() const { return RegistrationPriority::Normal; }
    virtual void Update() {}
    /// At each report of load progress.
    virtual void UpdateLoading() {}
    /// False keeps the feature out of the game.
    virtual bool LoadSettings() = 0;
    /// Right after this feature was registered.
    virtual void PreInit() {}
    /// Once every feature has been registered; one feature a frame.
    virtual void Init() = 0;

    int CheckPriority(const GameFeature& other) const {
        return static_cast<int>(Priority()) - static_cast<int>(other.Priority());
    }

private:
    ::FeatureManager& m_featureManager;
};

/// How to make one implementation, and the feature base under which `GetFeature` finds it.
struct FeatureType {
    template <class Base, class Implementation = Base>
    static FeatureType Of() {
        static_assert(std::is_base_of_v<Base, Implementation>);
        return {&typeid(Base), &typeid(Implementation), [](FeatureManager& manager) -> std::unique_ptr<GameFeature> {
                    return std::make_unique<Implementation>(manager);
                }};
    }

    const std::type_info* base;
    const std::type_info* implementation;
    std::unique_ptr<GameFeature> (*create)(FeatureManager&);
};

/// The game's features, in the order in which they are activated, initialised and updated. The game defines it
/// (game/FeatureList.cpp), since it alone knows which provider stands behind each feature.
std::vector<FeatureType> FeatureList();
