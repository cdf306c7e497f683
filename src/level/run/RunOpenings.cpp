// The two openings of a run: the first play's lesson in steering and collecting, and the start of every other run.

#include <algorithm>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/ui/UI.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIMission.h"
#include "level/ui/UINoAdvertPowerup.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/UIAdvertPowerup.h"
#include "services/analytics/AnalyticsFeature.h"
#include "world/fish/Fish.h"

using PickupType = TemplatePickup::PickupType;

namespace {

// Ties a powerup's inventory id to its on/off player option and to the pickup that the level
// spawns. The lookups below all go through the table of these, so a new powerup item needs a row
// there.
struct PowerupItem {
    const char* itemId;
    const char* option;
    PickupType pickup;
};
constexpr PowerupItem POWERUP_ITEMS[] = {
    {"powerupShield", "POWERUP_ENABLED_SHIELD", PickupType::SHIELD},
    {"powerupMagnet", "POWERUP_ENABLED_MAGNET", PickupType::MAGNET},
    {"powerupFrenzy", "POWERUP_ENABLED_FRENZY", PickupType::FRENZY},
    {"powerupMultiplier", "POWERUP_ENABLED_MULTIPLIER", PickupType::MULTIPLIER},
};

// The pointer is into the constant table, so it stays valid; it is null for an id without a row.
const PowerupItem* FindPowerup(const std::string& itemId) {
    for (const PowerupItem& item : POWERUP_ITEMS) {
        if (itemId == item.itemId) return &item;
    }
    return nullptr;
}

void TutorialStep(int step) {
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostTutorialStep(*analytics, step);
    }
}

}  // namespace

std::string GameStateNormalGame::PowerupOption(const std::string& itemId) {
    const PowerupItem* item = FindPowerup(itemId);
    return item ? item->option : "";
}

// TOTAL stands for no powerup here, where PowerupOption answers an unknown id with an empty
// string.
TemplatePickup::PickupType GameStateNormalGame::PowerupPickupType(const std::string& itemId) {
    const PowerupItem* item = FindPowerup(itemId);
    return item ? item->pickup : PickupType::TOTAL;
}

bool GameStateNormalGame::IsPowerupOwnedAndEnabled(const std::string& itemId, int usesLeft) {
    const PowerupItem* item = FindPowerup(itemId);
    return item && usesLeft > 0 && Game::PlayerOptions().GetCustomOption(item->option);
}

// Runs the lesson in steps, each waiting for a time, the HUD or the player: steer, collect, reach
// TUTORIAL_TARGET_SCORE, then play on until the fish is gone. Without a HUD its steps are skipped
// and the rest still runs.
Sequence GameStateNormalGame::SequenceFirstPlay() {
    m_passedFirstControls = false;
    TutorialStep(1);
    if (m_uiInGame) {
        m_uiInGame->Show();
        m_uiInGame->HideScore();
        m_uiInGame->ShowBest(false);
    }
    co_await TimeManager::GetWait(1.0f);

    if (m_uiInGame) m_uiInGame->ShowControlsTutorial();
    m_canPause = true;
    // Ends when the tutorial timer runs out, or at once if there is no HUD.
    co_await While([this] { return m_uiInGame && m_uiInGame->TutorialTimer() > 0; });

    if (m_level) m_level->m_allowPickups = true;
    TutorialStep(2);
    co_await TimeManager::GetWait(1.0f);

    if (m_uiInGame) co_await m_uiInGame->ShowObjective("GAME/TUTORIAL_1");
    co_await TimeManager::GetWait(1.5f);

    DespawnPickups();
    co_await TimeManager::GetWait(1.5f);

    m_score.InitSession();
    if (m_uiInGame) {
        m_uiInGame->DoScoreTutorial1();
        co_await m_uiInGame->ShowObjective("GAME/TUTORIAL_2");
        m_uiInGame->DoScoreTutorial2();
    }
    co_await TimeManager::GetWait(1.0f);

    // Has no time limit: the lesson stays here until the player has the points.
    co_await Until([this] { return m_score.Points() >= TUTORIAL_TARGET_SCORE; });
    m_passedFirstControls = true;
    TutorialStep(3);
    DespawnPickups();
    // The old pickups and zone go first, and a frame passes before DoBasicSpawn, so that the
    // ending and the new spawning don't fall in the same frame.
    if (m_level) m_level->EndCurrentZone();
    co_await NextFrame();

    if (m_level) m_level->DoBasicSpawn();
    co_await TimeManager::GetWait(1.0f);

    if (m_uiInGame) co_await m_uiInGame->ShowObjective("GAME/TUTORIAL_3");

    // From here on the death of the fish no longer stops the lesson, which tidies up after it.
    m_introSequence = {};
    // Waits until the player's fish is gone; what follows is the tidying, with the time scale back
    // at 1 and the HUD hidden.
    co_await While([] { return static_cast<bool>(Game::Player()); });
    TutorialStep(4);
    Game::Instance()->SlowMoEffect().SetTimeScale(1.0f);
    if (m_uiInGame) m_uiInGame->HideAll();
    co_await NextFrame();
}

// Makes the offer only when the slot is due and a rewarded advert is ready. It returns without
// waiting for the card, which runs as a sequence of its own.
void GameStateNormalGame::OfferAdvertPowerup(bool isMissionActive) {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    // The slot is null without the advert service, so the test below reaches `adverts` only when
    // it is set.
    const std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot =
        adverts ? adverts->GetNextAdOffer("preGame") : nullptr;
    if (!slot || !slot->IsDue(Game::TimeManager().NowSystem()) || !adverts->IsReadyToShow(AdOfferTypes::REWARDED)) {
        return;
    }
    slot->OnOfferShown();
    slot->ListenForComplete();
    // The offer comes up beside the mission's card and goes on by itself, while the opening presents the mission.
    m_advertPowerupSequence = Game::Instance()->StartSequence(ShowAdvertPowerupScreen(isMissionActive, 0.3f, slot));
}

// The slot comes by value because the sequence can outlive the call that started it; the shared
// pointer keeps it alive until the card takes it.
Sequence GameStateNormalGame::ShowAdvertPowerupScreen(bool missionActive, float delay,
                                                      std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot) {
    const Ref<UIAdvertPowerup> card = Game::Ui() ? Game::Ui()->AdvertPowerup() : nullptr;
    if (card) co_await card->ShowAdvertPowerupInfo(missionActive, delay, std::move(slot));
}

// Opens an ordinary run: spawns the owned powerups that are switched on, using up one of each,
// then presents the mission, shows the HUD and settles pausing. A `noads` player gets one more at
// random from the kinds left; a player without `noads` may be offered one for an advert, but only
// if nothing was spawned.
Sequence GameStateNormalGame::SequenceNormalPlay(bool isMissionActive) {
    InventoryPelluna& inventory = *Game::Inventory();
    OwnedItemList owned = inventory.GetOwnedItemsByClass("powerup");
    std::vector<PickupType> freePowerups;
    // Gathers the kinds that are switched on, owned or not. Owned ones are taken out as they
    // spawn, so what is left is what a `noads` player can be given.
    for (const PickupType kind : {PickupType::FRENZY, PickupType::MULTIPLIER, PickupType::MAGNET, PickupType::SHIELD}) {
        for (const PowerupItem& item : POWERUP_ITEMS) {
            if (item.pickup == kind && Game::PlayerOptions().GetCustomOption(item.option)) freePowerups.push_back(kind);
        }
    }
    const bool anyEnabled = !freePowerups.empty();
    const bool noAdverts = inventory.IsUnlocked("noads");
    bool spawnedPowerup = false;
    bool showBar = false;

    if (!owned.empty()) {
        std::stable_sort(owned.begin(), owned.end(), [this](const OwnedItemPtr& a, const OwnedItemPtr& b) {
            auto rank = [this](const OwnedItemPtr& item) {
                const auto found = powerupPriority.find(item->ItemId);
                // An item missing from powerupPriority ranks as the map's size, so with four
                // entries ranked 0 to 3 it gets 4 and goes last; equal ranks keep the inventory's
                // order.
                return found == powerupPriority.end() ? static_cast<int>(powerupPriority.size()) : found->second;
            };
            return rank(a) < rank(b);
        });
        for (const OwnedItemPtr& item : owned) {
            if (m_uiInGame) m_uiInGame->InitPowerupInventory(item->ItemId, item->RemainingUses);
            showBar = showBar || IsPowerupOwnedAndEnabled(item->ItemId, item->RemainingUses);
        }
        showBar = showBar && anyEnabled;
        if (showBar && m_uiInGame) co_await m_uiInGame->ShowPowerupInventory();

        for (const OwnedItemPtr& item : owned) {
            if (!IsPowerupOwnedAndEnabled(item->ItemId, item->RemainingUses)) continue;
            const PickupType kind = PowerupPickupType(item->ItemId);
            // The display drops before the item does: with 3 uses left it shows 2 here, and
            // RemainingUses becomes 2 below.
            if (m_uiInGame) m_uiInGame->AdjustPowerupCount(item->ItemId, item->RemainingUses - 1);
            if (m_level) m_level->SpawnOwnedPickup(kind);
            std::erase(freePowerups, kind);
            item->RemainingUses -= 1;
            // Saved before the wait, so a use already spent is on record if the opening is stopped
            // during the 0.75 s.
            inventory.SaveItems();
            spawnedPowerup = true;
            co_await TimeManager::GetWait(0.75f);
        }
    }
    if (noAdverts && !freePowerups.empty()) {
        // The upper end is excluded, so with three kinds left the index is 0, 1 or 2.
        const PickupType kind =
            freePowerups[static_cast<size_t>(Random::Range(0, static_cast<int>(freePowerups.size())))];
        if (m_level) m_level->SpawnAdPickup(kind);
        spawnedPowerup = true;
    }
    if (showBar && m_uiInGame) co_await m_uiInGame->HidePowerupInventory();

    // The opening keeps `m_introSequence` to the end either way, so that a death during the offer or the mission's
    // card still stops it, and the run's screen does not come back over a fish that is gone.
    if (AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>(); adverts && !spawnedPowerup && !noAdverts) {
        // An advert still loading gets a moment to finish, so that a slow network does not cost the player the offer.
        if (adverts->IsPreparingAd(AdOfferTypes::REWARDED)) {
            // Asked once a frame, and the opening stands still meanwhile, so the limit passed here
            // also bounds how long the run's start is held up.
            while (!adverts->HasAdLoadEnded(m_maxVideoWaitForLoad_NewGame, AdOfferTypes::REWARDED))
                co_await NextFrame();
        }
        OfferAdvertPowerup(isMissionActive);
    }

    if (isMissionActive) {
        // The card presents the mission, then shrinks into the HUD's badge, which shows it from then on.
        const Ref<UIMission> card = Game::Ui() ? Game::Ui()->Mission() : nullptr;
        // The card is given the fish's position, so without a fish the mission is not presented.
        if (card && Game::Player()) {
            co_await card->ShowMissionInfo(Game::Missions()->CurrentMission(), UIMission::MissionUILocation::GAME_START,
                                           Game::Player()->GetCenteredPos());
        }
    }

    if (m_uiInGame) {
        m_uiInGame->Show();
        m_uiInGame->ShowBest(true);
    }
    Logging::LogIfDebug("SETTING CAN PAUSE TO BE TRUE IN GAMESTATENORMAL");
    // While the offer's card is still up it keeps pausing off, and hands it back as it goes.
    const Ref<UIAdvertPowerup> offer = Game::Ui() ? Game::Ui()->AdvertPowerup() : nullptr;
    // When the card answers false, it isn't the one to give pausing back, so that is done here.
    if (!offer || !offer->AllowPausingOnceGone()) m_canPause = true;
}

Sequence GameStateNormalGame::ShowNoAdvertPowerupScreen(bool missionActive, float delay) {
    const Ref<UINoAdvertPowerup> offer = Game::Ui() ? Game::Ui()->NoAdvertPowerup() : nullptr;
    if (offer) co_await offer->ShowAdvertPowerupInfo(missionActive, delay);
}
