#pragma once

#include <string>

#include "game/states/GameStateBase.h"

struct CatalogItemDefinition;
class Texture;
class UIResults;
class UIResultsScreenshot;

/// The results of a run: the score photo with its card, the new best, and the way home. Leaving it banks the run's
/// shells with a forced save, awards a zone reached in the run when its photo could be kept, and clears the world.
class GameStateResults : public GameStateBase {
public:
    static constexpr const char* ID = "RESULTS";
    /// The score photo's capture camera, below the game camera.
    static constexpr float SCREENIE_CAM_Y_OFFSET = -1.0f;
    static constexpr float SCREENIE_CAM_Z_OFFSET = -10.0f;
    static constexpr const char* BEST_SCORE_PHOTO = "bestScoreScreenshot";

    void Describe(Fields& fields) override;
    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateStateFixed() override {}
    void OnStartSession() override {}

    /// The selected fish's catalogue item, taken at entry; null without one.
    const CatalogItemDefinition* GetCurrentFish() const { return m_currentFish; }
    /// The run's new-zone photo: the last zone reached in a run wins. The texture belongs to the camera.
    void SetDeferredNewZoneAward(const std::string& zoneId, const Texture* photo);
    /// The continue tap, before the switch home: the zone award and the best-score photo.
    void AwardNewZones();
    void UIShareResultsScreenShot();

    const std::string& ZoneUnlocked() const { return m_zoneUnlocked; }
    const Texture* ScoreScreenShot() const { return m_screenShotResult; }
    /// Where the photo of the best run is kept.
    static std::string BestScorePhotoPath();
    /// The run's score and whether it set a new best.
    static int RunScore();
    static bool RunIsNewBest();
    Ref<UIResults> Screen() const { return m_uiResults; }

private:
    void TakeScoreScreenShot();
    void OnScoreScreenShot(const Texture& texture);

    std::string m_zoneUnlocked;
    const Texture* m_screenShotNewZone = nullptr;
    std::string m_uiScreenshotTemplate;
    Ref<UIResultsScreenshot> m_resultsScreenshot;
    Ref<UIResults> m_uiResults;
    const Texture* m_screenShotResult = nullptr;
    const CatalogItemDefinition* m_currentFish = nullptr;
};
