/*
 * The analytics helpers are called with a recorder in place of the real service, and the lines it
 * collects are compared as text. The game is launched first, because the recorder is an
 * AnalyticsFeature built on the game's FeatureManager. The expected list fixes names, parameters
 * and order, so a missing or an extra event also fails the test.
 */
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/quality/Quality.h"
#include "journeys/harness/Journey.h"
#include "services/analytics/AnalyticsFeature.h"

namespace {

/// Writes down what would have gone to the service, as name and parameters in key order.
class Recorder : public AnalyticsFeature {
public:
    using AnalyticsFeature::AnalyticsFeature;
    void LogEvent(const std::string& name) override { m_events.push_back(name); }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        std::string line = name;
        for (const auto& [key, value] : params) {
            // A parameter can hold one of several types. Visiting it prints each in its own form,
            // so a bool reads as true or false and 71.5f as 71.5.
            line += " " + key + "=" + std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
        }
        m_events.push_back(line);
    }
    // These overrides do nothing, so that such calls leave no lines among the compared events.
    void HandleAdEvent(const std::string&, EventSender, GameFeatureArgs&) override {}
    void LogModifyCurrency(const std::string&, int64_t, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::vector<std::string> m_events;
};

using AnalyticsJourney = Journey;

}  // namespace

TEST_F(AnalyticsJourney, EachEventCarriesItsParametersUnderTheirOwnKeys) {
    using namespace AnalyticsExtensions;
    Launch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    Recorder sent(Game::FeatureManager());
    PostQualitySetting(sent, HardwareTiers::NORMAL);
    // The step is part of the event name and not a parameter, and step 0 is sent like the others.
    PostTutorialStep(sent, 0);
    PostTutorialStep(sent, 4);
    PostSendChallenge(sent, 812, true);
    // The line is sorted by key and not by argument: 140 is shells, 33 sessionTime, false
    // wonPrize, 7 numPrizesRem and true enteredWormhole.
    PostPrizecanoResult(sent, 140, 33, false, 7, true);
    PostClearAquariumRock(sent, false, "rock3");
    PostShareImage(sent);
    PostEndNormalGame(sent, 560, 48, "zoneReef", 71.5f, "koiBlue");
    // The values 0 and 4 lie just outside the range that is reported and send nothing, so four
    // calls add only the events for 1 and 3.
    for (int kickback : {0, 1, 3, 4}) PostKickbackReceived(sent, kickback);
    EXPECT_THAT(sent.m_events,
                testing::ElementsAre(
                    "qualitySetting id=NORMAL", "onb_0", "onb_4", "sendChallenge score=812 wasHighScore=true",
                    "prizecanoEnd enteredWormhole=true numPrizesRem=7 sessionTime=33 shells=140 wonPrize=false",
                    "clearRocks id=rock3 state=false", "shareImage page=afterGame",
                    "normalModeEnd distance=560 id=zoneReef pelluna=koiBlue sessionTime=71.5 shells=48",
                    "giftKickbackReceived_1", "giftKickbackReceived_3"));
}
