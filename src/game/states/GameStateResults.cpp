/*
 * Takes a run from its score photo to its rewards. OnEnter shows the screen and requests a
 * capture, whose texture comes back through OnScoreScreenShot; the screen gets AwardNewZones as a
 * callback, which settles the zone stored earlier by SetDeferredNewZoneAward and keeps a
 * best-score photo. OnExit then banks the currency and empties the world. Photos are held as plain
 * pointers, so the textures have to outlive their use here.
 */
#include "game/states/GameStateResults.h"

#include <filesystem>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "game/files/FileManager.h"
#include "game/states/GameStateMachine.h"
#include "game/states/OverlayWater.h"
#include "home/GameStateHome.h"
#include "level/GameStateNormalGame.h"
#include "level/results/UIResults.h"
#include "level/results/UIResultsScreenshot.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/sharing/SocialSharingFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/localisation/StringTable.h"
#include "world/entities/EntityManager.h"

REGISTER_TYPE(GameStateResults);

void GameStateResults::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields("m_uiScreenshotTemplate", m_uiScreenshotTemplate);
}

void GameStateResults::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    // The card is optional: with no template name m_resultsScreenshot stays null, and the capture
    // goes ahead without it. It is built before the results screen, whose Init receives it.
    if (!m_uiScreenshotTemplate.empty()) {
        m_resultsScreenshot = Instantiate(Resources::Require<UIResultsScreenshot>(m_uiScreenshotTemplate));
        m_resultsScreenshot->Init();
    }
    m_uiResults = Ui().As<UIResults>();
    if (m_uiResults) m_uiResults->Init(*this, m_resultsScreenshot);
}

void GameStateResults::OnEnter() {
    // The screen's own entry reads the fish, so it is taken first.
    m_currentFish = Game::Inventory()->GetCatalogItemById(Game::Instance()->GetSelectedCharacter());
    GameStateBase::OnEnter();
    m_sessionTime = 0;
    OverlayWater::BrushesOff();
    if (Game::Music()) Game::Music()->StopMusic();
    if (m_uiResults) m_uiResults->Show({this, &GameStateResults::AwardNewZones});
    // Comes after Show, so the screen has already been shown when the finished photo is handed to
    // it.
    TakeScoreScreenShot();
}

void GameStateResults::OnExit() {
    GameStateBase::OnExit();
    // The run's shells join the balance here and only here, and the save is forced to disk at once.
    Game::Inventory()->ApplySessionCurrencies();
    // Wipes the water whatever state lies beneath, unlike OverlayWater::Leave, which spares it
    // over the home.
    OverlayWater::Clear();
    if (Game::Entities()) Game::Entities()->DespawnAll();
    if (m_uiResults) m_uiResults->Hide();
    // Drops the borrowed texture, so sharing does nothing until a later capture delivers a new
    // one.
    m_screenShotResult = nullptr;
}

// Just stores the pair; nothing is written or awarded until AwardNewZones. An empty id or a null
// photo makes that call skip the award.
void GameStateResults::SetDeferredNewZoneAward(const std::string& zoneId, const Texture* photo) {
    m_zoneUnlocked = zoneId;
    m_screenShotNewZone = photo;
}

void GameStateResults::TakeScoreScreenShot() {
    const Ref<GameCamera> camera = Game::Camera();
    const Ref<ScreenShot> screenShot = camera ? camera->ScreenCapture() : nullptr;
    // Without a camera or its capture component no photo ever arrives, and both sharing and the
    // best-score save check for that null.
    if (!screenShot) return;
    if (m_resultsScreenshot) {
        const Vec3 cam = camera->Owner()->Position();
        // The card gets the same vertical offset as the capture below, so the two stay aligned:
        // with the camera at (2, 10) the card sits at (2, 9, 0). Changing one offset alone would
        // shift the card in the photo.
        m_resultsScreenshot->Owner()->SetPosition(Vec3(cam.x, cam.y + SCREENIE_CAM_Y_OFFSET, 0));
        m_resultsScreenshot->Enable(true);
    }
    screenShot->TakeScreenie(0, {this, &GameStateResults::OnScoreScreenShot}, true, SCREENIE_CAM_Y_OFFSET,
                             SCREENIE_CAM_Z_OFFSET);
}

void GameStateResults::OnScoreScreenShot(const Texture& texture) {
    m_screenShotResult = &texture;
    // The card is enabled just for the shot, so it is switched off once the texture is in.
    if (m_resultsScreenshot) m_resultsScreenshot->Enable(false);
    if (m_uiResults) m_uiResults->SetResultsScreenshot(texture);
}

std::string GameStateResults::BestScorePhotoPath() { return Game::GameFileManager().GetPathRoot(BEST_SCORE_PHOTO); }

void GameStateResults::AwardNewZones() {
    if (!m_zoneUnlocked.empty() && m_screenShotNewZone) {
        // The photo is written first because the award depends on it: a failed write leaves the
        // zone locked. A zone that is already unlocked still has its photo written, but earns no
        // second award.
        const bool written = Game::GameFileManager().WriteZoneScreenshot(m_zoneUnlocked, *m_screenShotNewZone);
        const Ref<InventoryPelluna> inventory = Game::Inventory();
        if (written && !inventory->IsUnlocked(m_zoneUnlocked)) {
            const OwnedItemPtr zone = inventory->AwardItem(m_zoneUnlocked, 1);
            const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
            // The item is in the inventory by now; the home is just given the reward to present,
            // so a missing home does not undo the award.
            if (zone && home) home->AddSessionReward(AwardRecord(zone->ItemId, 1, AwardType::ITEM));
        }
    }
    // Cleared whatever the outcome, so a second call cannot award the same zone again and a failed
    // write is not retried.
    m_zoneUnlocked.clear();
    m_screenShotNewZone = nullptr;

    if (RunIsNewBest() && m_screenShotResult) {
        // A photo that cannot be kept is logged; the way home goes on.
        try {
            // Failure can show up in two ways, a false return or an exception, and both end in the
            // log.
            if (!m_screenShotResult->ReadPixels().SavePng(BestScorePhotoPath()))
                Logging::LogError("Results: could not write the best-score photo {}", BestScorePhotoPath());
        } catch (const std::exception& error) {
            Logging::LogError("Results: could not write the best-score photo: {}", error.what());
        }
    }
}

void GameStateResults::UIShareResultsScreenShot() {
    if (!m_screenShotResult) return;
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostShareImage(*analytics);
    SocialSharingFeature* sharing = Game::FeatureManager().GetRequiredFeature<SocialSharingFeature>();
    if (!sharing) return;
    // Without a fish the text is still built, with an empty name after the score.
    const std::string fish = m_currentFish ? StringTable::Localise(m_currentFish->DisplayName) : "";
    sharing->ShareScreenie(StringTable::LocaliseWithInsertions("GAME/SHARE_SCORE_SCREENSHOT_TXT", RunScore(), fish),
                           m_screenShotResult->ReadPixels());
}

int GameStateResults::RunScore() { return Game::State() ? Game::State()->Score() : 0; }

bool GameStateResults::RunIsNewBest() {
    const Ref<GameStateNormalGame> run = Game::State() ? Game::State()->StateNormal() : nullptr;
    // False without a run state, which also keeps AwardNewZones from saving a best-score photo.
    return run && run->Score().IsNewBest();
}
