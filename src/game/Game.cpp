#include "game/Game.h"

#include "economy/defines/MiscGameDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemEffects.h"
#include "foundation/input/InputControl.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "live/central/SupportDataLite.h"

REGISTER_TYPE(Game);

Game::Game() : m_onboarding(std::make_unique<OnboardingManagerPelluna>()), m_input(std::make_unique<InputControl>()) {}
Game::~Game() = default;

InputControl& Game::Input() { return *static_cast<Game*>(InstanceOrvex())->m_input; }

void Game::Describe(Fields& fields) {
    GameOrvex::Describe(fields);
    fields("m_itemEffects", m_itemEffects);
}

std::unique_ptr<PlayerOptions> Game::PlayerOptionsCreate() {
    std::unique_ptr<::PlayerOptions> options = GameOrvex::PlayerOptionsCreate();
    options->RegisterPlayerOption("RESOLUTION_STATE", 0);
    for (const char* volume : {"OPTION_MUSIC_VOLUME", "OPTION_SFX_VOLUME"}) options->RegisterPlayerOption(volume, 100);
    for (const char* toggle : {"CHANGEE_ENABLED", "GIFTING_ENABLED", "POWERUPS_ENABLED", "POWERUP_ENABLED_FRENZY",
                               "POWERUP_ENABLED_MAGNET", "POWERUP_ENABLED_MULTIPLIER", "POWERUP_ENABLED_SHIELD"}) {
        options->RegisterPlayerOption(toggle, 1);
    }
    return options;
}

Sequence Game::CoGamePreInit() {
    // PENDING: the loading screen, the engine's settings, the game save record and the cloud descriptions.
    PlayerOptions().RegisterPlayerOption(MiscGameDefines::OPTIONS_REWARDED_ADS, 1);
    InitOnboarding();
    co_await NextFrame();
}

void Game::OnPostFeaturesInit() {
    GameOrvex::OnPostFeaturesInit();
    m_inventory = Resources::Require<InventoryPelluna>("inventory");
    m_inventory->Init();
}

Sequence Game::CoLoadGame() {
    // PENDING: the steps that build the camera, entities, water, interface, offers and states.
    Stats().SetStat(StatDefines::SESSIONS_CONTIGUOUS, 0, true);
    co_await GameLoadProgressPoint(0.25f);

    m_inventory->PostInit();
    m_onboarding->AcknowledgePoint("morePrizes");
    m_onboarding->AcknowledgePoint("eventMachine");
    co_await GameLoadProgressPoint(0.94f);

    FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::OnGameReloaded, {this, &Game::OnGameReloaded});
}

void Game::OnGameReloaded() {
    Stats().AdjustStat(StatDefines::NEW_GAMES_STARTED, 1, true);
    SaveGame(true);
}

void Game::OnGameUpdate() {
    GameOrvex::OnGameUpdate();
    m_input->Update();
    m_inventory->UpdateInventory();
}

void Game::OnGameLateUpdate() {
    // Listeners hear of the frame's end twice: before the camera moves, and after.
    GameOrvex::OnGameLateUpdate();
    // PENDING: the late updates of the entities, the state and the camera.
    GameOrvex::OnGameLateUpdate();
}

bool Game::CanShowZarnNews() { return m_onboarding->HasTriggered("volcano"); }

bool Game::IsPlayerReadyForEvents() {
    return m_inventory->GetNumOwnedPelluna() > 3 && m_onboarding->HasTriggered("eventCalendar") &&
           m_onboarding->HasTriggered("eventCalendarReminder");
}

bool Game::ShouldRestoreLastSave(const GameFeatureArgs*) { return m_onboarding->ShouldTrigger("firstStartup"); }

std::shared_ptr<SupportDataLite> Game::CreateGameSupportData() { return std::make_shared<SupportDataLite>(); }

int Game::GetPlacingPrize(int leagueRank, int placing, int totalRows) {
    if (placing == -1) return 0;
    const auto inFives = [](float gems) { return 5 * Math::TruncateToInt(gems / 5); };
    const int top = inFives(Math::Lerp(25.0f, 50.0f, static_cast<float>(leagueRank) / 8));
    const int bottom = top / 10;
    const float wayDown = std::pow(static_cast<float>(placing) / static_cast<float>(totalRows), 0.75f);
    return inFives(Math::Lerp(static_cast<float>(top), static_cast<float>(bottom), wayDown));
}
