/*
 * Shows the promo panel in a launched game and checks that its film and the game's music follow
 * the panel's visibility, and that a tap on the title records the right link.
 */
#include "engine/assets/Resources.h"
#include "engine/video/VideoPlayer.h"
#include "game/Game.h"
#include "game/promo/TavroskCrossPromo.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "ui/audio/MusicManager.h"

using PromoJourney = Journey;

TEST_F(PromoJourney, TheTrailerPlaysWhileItShowsAndATapOpensTheGamesPage) {
    Launch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    const Ref<SceneObject> panel =
        Instantiate(Resources::Require<SceneObject>("promo/crossPromo"), Game::Ui()->Owner());
    const Ref<VideoPlayer> film = panel->GetComponent<VideoPlayer>();
    RunFrames(2);
    EXPECT_TRUE(film->IsPlaying());
    EXPECT_TRUE(Game::Music()->Mute()) << "the music is hushed meanwhile";
    // No frame runs before the checks, so hiding the panel must stop the film and bring the music
    // back at once.
    panel->SetActive(false);
    EXPECT_FALSE(film->IsPlaying());
    EXPECT_FALSE(Game::Music()->Mute());
    panel->GetComponent<TavroskCrossPromo>()->OnClickedTitle();
    EXPECT_THAT(Platform::Links().Recorded(), testing::Contains(testing::HasSubstr("lumolanterns")));
}
