#pragma once

#include "framework/host/GameOrvex.h"

class InputControl;
class InventoryPelluna;
class ItemEffects;
class OnboardingManagerPelluna;

/// The root of Pelluna. It builds the game's managers while loading, gives them their turns in each frame, and hands
/// them out to everybody else.
// PENDING: all managers but the inventory and onboarding, the "gameSave" record, and the migration of old keys.
class Game : public GameOrvex {
public:
    Game();
    ~Game() override;
    void Describe(Fields& fields) override;

    /// Nothing before the host exists. The accessors below throw then.
    static Ref<Game> Instance() { return dynamic_cast<Game*>(InstanceOrvex()); }
    /// From the end of the features' start-up on.
    static Ref<InventoryPelluna> Inventory() { return Instance()->m_inventory; }
    static InputControl& Input();
    static Ref<::ItemEffects> ItemEffects() { return Instance()->m_itemEffects; }
    static OnboardingManagerPelluna& Onboarding() { return *Instance()->m_onboarding; }

    bool CanShowZarnNews() override;
    bool IsPlayerReadyForEvents() override;
    int GetPlacingPrize(int leagueRank, int placing, int totalRows) override;
    std::string GetRemoteConfigSupportString() override { return ""; }

    // PENDING: these wait for the state machine, the camera and the leagues.
    bool IsInExitState() override { return false; }
    bool CanUpdateZarnowCentralClient() override { return true; }
    Ref<Camera> GetUICamera() override { return nullptr; }
    std::shared_ptr<UserProfileData::CustomDataBase> GetCustomLeagueProfileData() override { return nullptr; }

protected:
    std::unique_ptr<::PlayerOptions> PlayerOptionsCreate() override;
    Sequence CoGamePreInit() override;
    void OnPostFeaturesInit() override;
    Sequence CoLoadGame() override;
    void OnGameUpdate() override;
    void OnGameLateUpdate() override;
    bool ShouldRestoreLastSave(const GameFeatureArgs*) override;

    // PENDING: these wait for the state machine, the cloud record, support data and the leagues.
    BoolEventArgs OrvexQueryIsInGame(const GameFeatureArgs*) override { return BoolEventArgs(false); }
    std::shared_ptr<CloudSaveData> BuildCloudSaveData(const GameFeatureArgs*) override { return nullptr; }
    std::shared_ptr<CloudSaveData> SerialiseCloudSaveData(const GameFeatureArgs*) override { return nullptr; }
    bool ShouldAllowCloudSave(const GameFeatureArgs*) override { return false; }
    void OnApplyNewCloudData(const std::string&, EventSender, GameFeatureArgs&) override {}
    std::shared_ptr<SupportDataLite> CreateGameSupportData() override;
    std::shared_ptr<TitleConfigBase> CreateLeagueTitleConfig() override { return nullptr; }

private:
    void InitOnboarding();
    void OnGameReloaded();

    Ref<InventoryPelluna> m_inventory;
    Ref<::ItemEffects> m_itemEffects;
    std::unique_ptr<OnboardingManagerPelluna> m_onboarding;
    std::unique_ptr<InputControl> m_input;
};
