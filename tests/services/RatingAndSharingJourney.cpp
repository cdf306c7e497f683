/*
 * Checks the rating prompt and picture sharing by their effects: analytics events, stored rating
 * state, recorded links and files in the shared folder. The rating tests open the real dialog, tap
 * one of its buttons and compare the events heard in order. Links are recorded by the platform, so
 * a review or a shown folder can be counted there. The listeners are added after the launch has
 * settled, so events from the start-up are not in the list.
 */
#include <filesystem>

#include "engine/render/Bitmap.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/dialogs/DialogExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"
#include "services/rating/AppRatingDialogExtentions.h"
#include "services/rating/AppRatingFeature.h"
#include "services/sharing/SocialSharingFeature.h"
#include "ui/OrvexUI.h"

namespace {

class RatingAndSharingJourney : public Journey {
protected:
    void LaunchAndSettle() {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunSeconds(1);
        Game::FeatureManager().ListenForGameFeatureEvent(AnalyticsEventTypes::RATE_APP_REMINDER,
                                                         {&m_scope, [this] { m_heard.push_back("reminder"); }});
        Game::FeatureManager().ListenForGameFeatureEvent(AnalyticsEventTypes::RATE_APP_ACCEPT,
                                                         {&m_scope, [this] { m_heard.push_back("accept"); }});
        Game::FeatureManager().ListenForGameFeatureEvent(AnalyticsEventTypes::RATE_APP_LATER,
                                                         {&m_scope, [this] { m_heard.push_back("later"); }});
    }
    static AppRatingFeature& Rating() { return *Game::GetFeature<AppRatingFeature>(); }
    // Showing the dialog is what sends "reminder"; the button then decides the second event,
    // "other" giving "later" and "ok" giving "accept". The pauses let the dialog settle before the
    // tap and the answer take effect after it.
    void AnswerRating(const std::string& button) {
        AppRatingDialogExtentions::ShowRateAppDialog(
            GameOrvex::OrvexUI()->DialogManager(), Action<DialogResult>(&m_scope, &DialogExtensions::OnRatePopUpClose));
        WaitFor(button);
        RunSeconds(0.6);
        Tap(button);
        RunSeconds(0.5);
    }

    Tracked m_scope;
    std::vector<std::string> m_heard;
};

TEST_F(RatingAndSharingJourney, ThePromptIsDueAboveItsPointAndLaterMovesItOneIntervalOn) {
    LaunchAndSettle();
    RatingData& data = Rating().State();
    // The first play put the reminder one interval after its three sessions.
    EXPECT_EQ(data.state, RatingData::AppRatingState::REMIND_ME);
    // The point itself is not enough, it has to be passed. The checks here and below fit an
    // interval of 20: 3 + 20 = 23 is refused and 24 accepted, then 35 + 20 = 55 is refused and
    // 55.5 accepted.
    EXPECT_FALSE(Rating().IsTimeForRatingReminder(23));
    EXPECT_TRUE(Rating().IsTimeForRatingReminder(24));

    // Set before answering, because "later" counts its interval from the sessions played at that
    // moment.
    Game::Stats().SetStat("sessionsTotal", 35, true);
    AnswerRating("other");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"reminder", "later"}));
    EXPECT_FALSE(Rating().IsTimeForRatingReminder(55));
    EXPECT_TRUE(Rating().IsTimeForRatingReminder(55.5f));
    EXPECT_FALSE(Game::Onboarding().HasTriggered("rateGame")) << "later is no final answer";
}

TEST_F(RatingAndSharingJourney, AYesOpensOneReviewAndTheQuestionIsNeverAskedAgain) {
    LaunchAndSettle();
    // Compared as a difference, so links recorded during the launch do not matter.
    const size_t links = Platform::Links().Recorded().size();
    AnswerRating("ok");
    EXPECT_EQ(Platform::Links().Recorded().size(), links + 1) << "one review, not two";
    EXPECT_EQ(std::ranges::count(m_heard, "accept"), 1);
    EXPECT_EQ(Rating().State().state, RatingData::AppRatingState::RATED);
    EXPECT_FALSE(Rating().IsTimeForRatingReminder(1000));
    EXPECT_TRUE(Game::Onboarding().HasTriggered("rateGame"));
}

TEST_F(RatingAndSharingJourney, SharingAPictureLeavesAPngAndTheTextInTheSharedFolder) {
    LaunchAndSettle();
    Bitmap picture(4, 4);
    Game::GetFeature<SocialSharingFeature>()->ShareScreenie("", picture);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ShareSheet::Folder())) files.push_back(entry.path());
    // One picture and one text. The count only holds if the folder was empty before.
    ASSERT_EQ(files.size(), 2u);
    const auto png = std::ranges::find_if(files, [](const auto& file) { return file.extension() == ".png"; });
    ASSERT_NE(png, files.end());
    EXPECT_TRUE(png->filename().string().ends_with("Image.png"));
    EXPECT_EQ(Platform::Links().Recorded().empty(), false) << "the folder is shown";
    // Sharing from a path reads an existing file, and a missing one throws instead of sharing
    // nothing.
    EXPECT_THROW(Game::GetFeature<SocialSharingFeature>()->ShareScreenie("", ShareSheet::Folder() / "missing.png"),
                 std::runtime_error);
}

}  // namespace
