#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "services/remoteconfig/RemoteConfigData.h"

/// Switches of the game's flow that remote configuration may change after release, under the key "game_flow". The
/// record is overwritten from the JSON that arrives, and applied at once.
class GameFlowTesting : public Asset, public RemoteConfigData {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "game_flow";

    void Describe(Fields& fields) override;

    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }
    bool AutoApply() const override { return true; }
    bool Validate() const override { return true; }

    /// Whether the home may show the flyer of the maker's other game in place of the monkey.
    bool ShowNimbrelPromo() const { return showNimbrelPromo; }
    /// Percent.
    int NimbrelPromoChance() const { return nimbrelPromoChance; }

    bool showNimbrelPromo = false;
    int nimbrelPromoChance = 50;
};
