#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/volcano/Volcano.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/GameCamera.h"
#include "home/GameStateHome.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventPelluna.h"

// An event beginning while the player is at home: the event volcano's section rises into the aquarium, unless the
// event is a quest, which happens in the aquarium as it stands.

namespace {

class EventIntroJourney : public LiveJourney {
protected:
    EventIntroJourney() {
        WriteContent("news.json", "{}");
        WriteContent("gifts.json", "{}");
    }
    void Schedule(const std::string& definition, const std::string& bundle = "") {
        const std::string withBundle = bundle.empty() ? "" : fmt::format(R"(, "bundle": "{}")", bundle);
        WriteContent(
            "events/schedule.json",
            fmt::format(R"({{"events": [{{"definition": "{}"{}, "day": 1, "hour": 12}}]}})", definition, withBundle));
    }
    /// The event is announced, and the next day and a half later it begins while the player looks at the aquarium.
    void LiveThroughTheStart() {
        Boot(ReadyForEvents());
        WaitFor("dialogEvent", 20);
        PressDialog("dialogEvent/ok");
        WaitUntilGone("dialogEvent");
        MoveCalendar(TimeSpan::FromHours(37));
        WaitFor("dialogEvent", 20);
        m_widthBefore = Game::Aquarium()->GetBounds().width;
        PressDialog("dialogEvent/ok");
        WaitUntilGone("dialogEvent");
        WaitUntil([] { return Game::LiveEvents()->IsEventActive(); });
    }
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static Ref<AquariumSection> EventSection() {
        const auto& sections = Game::Aquarium()->Sections();
        const auto found =
            std::ranges::find_if(sections, [](const Ref<AquariumSection>& s) { return s->IsEventSection(); });
        return found == sections.end() ? nullptr : *found;
    }
    static bool BackInNormal() {
        return Home()->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !Home()->IsInTransition();
    }

    float m_widthBefore = 0;  ///< The aquarium's width in world units as the event began.
};

TEST_F(EventIntroJourney, AnEventStartingAtHomeRaisesTheEventVolcanosSectionAndTheHomeGoesOnAfter) {
    Schedule("shellRush");
    LiveThroughTheStart();
    ASSERT_NE(EventSection(), nullptr);
    // Nothing else may happen on the home screen while the section rises.
    WaitUntil([] { return Home()->IsInTransition(); }, 5);
    WaitUntil([] { return EventSection()->IsEnabled(); }, 20);
    SimulateWater();
    RunSeconds(0.6);
    Screenshot("home/eventIntroRising");
    EXPECT_TRUE(Home()->IsInTransition());

    WaitUntil(BackInNormal, 20);
    EXPECT_TRUE(EventSection()->IsEnabled());
    EXPECT_NEAR(Game::Aquarium()->GetBounds().width, m_widthBefore + EventSection()->Width(), 0.01f);
    const Ref<Volcano> volcano = Game::Aquarium()->EventVolcano();
    ASSERT_NE(volcano, nullptr);
    EXPECT_TRUE(volcano->Owner()->ActiveInHierarchy());
    EXPECT_LT(std::abs(Game::Camera()->Position().x - EventSection()->Owner()->Position().x), EventSection()->Width())
        << "the camera followed the section in";
    RunSeconds(1);
    Screenshot("home/eventIntroDone");

    // The home is the player's again: GO starts a run.
    WaitUntil([] { return CanTap("go"); });
    Tap("go");
    WaitUntil([] { return Home()->GetCurrentHomeState() != GameStateHome::HomeState::NORMAL; });
    EXPECT_NE(Home()->GetCurrentHomeState(), GameStateHome::HomeState::NORMAL);
}

TEST_F(EventIntroJourney, AQuestEventLeavesTheAquariumAsItStands) {
    Schedule("hiddenObjects", "eventHiddenObjects");
    ServeBundle("eventHiddenObjects");
    LiveThroughTheStart();
    ASSERT_TRUE(Game::LiveEvents()->IsEventQuest());
    // The home goes straight on to what the clam has to say of the quest.
    WaitFor("homeScreen/clamPanel/chat/bubble", 10);
    RunSeconds(4);
    EXPECT_FALSE(EventSection()->IsEnabled());
    EXPECT_NEAR(Game::Aquarium()->GetBounds().width, m_widthBefore, 0.01f);
}

}  // namespace
