/*
 * Opens wormholes of different styles and checks when they sleep, how fast they close and how
 * their triggers affect time. Most are made straight from their templates; one belongs to an
 * aquarium and is opened and closed through it. A wormhole is shown first and only then activated
 * or triggered.
 */
#include "aquarium/wormhole/Wormhole.h"

#include "aquarium/Aquarium.h"
#include "aquarium/wormhole/WormholeTrigger.h"
#include "engine/assets/Resources.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"

namespace {

class Wormholes : public Journey {
protected:
    void SetUp() override {
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    }
    // Takes the name of a template, which must have a Wormhole on its root object.
    static Ref<Wormhole> Make(const std::string& name) {
        return Instantiate(Resources::Require<SceneObject>(name))->GetComponent<Wormhole>();
    }
};

}  // namespace

TEST_F(Wormholes, AnArtifactWormholeSleepsUntilItIsActivatedAndNoOtherStyleDoes) {
    const Ref<Wormhole> artifact = Make("wormholeArtifact");
    artifact->Show();
    EXPECT_EQ(artifact->Style(), WormholeStyle::ARTIFACT);
    EXPECT_TRUE(artifact->IsDormant());
    artifact->ActivateWormhole(true);
    EXPECT_FALSE(artifact->IsDormant());

    const Ref<Wormhole> home = Make("wormhole");
    home->Show();
    home->ActivateWormhole(true);
    EXPECT_EQ(home->Style(), WormholeStyle::AQUARIUM);
    EXPECT_FALSE(home->IsDormant());
    // The style passed in overrides that of the template, and this wormhole sleeps again although
    // it was activated before.
    home->Show(static_cast<int>(WormholeStyle::ARTIFACT));
    EXPECT_TRUE(home->IsDormant()) << "a style given to Show is kept";
}

TEST_F(Wormholes, TheAquariumWormholeOpensAtAnXAndAFastCloseTakesAThirdOfASecond) {
    const Ref<Aquarium> tank = Instantiate(Resources::Require<SceneObject>("aquarium"))->GetComponent<Aquarium>();
    tank->Init();
    const Ref<Wormhole> portal = tank->Wormhole();
    ASSERT_TRUE(portal);
    EXPECT_FALSE(portal->Owner()->ActiveSelf()) << "it starts closed";
    tank->ShowAquariumWormhole(2.5f);
    EXPECT_TRUE(portal->Owner()->ActiveSelf());
    EXPECT_NEAR(tank->GetWormholePos().x, 2.5f, 1e-4f);
    // Lets the opening finish, so that the close is timed from a wormhole fully open.
    RunSeconds(1);
    tank->HideWormhole(true);
    // Still there after 0.3 s and gone after 0.4 s, which brackets the third of a second.
    RunSeconds(0.3);
    EXPECT_TRUE(portal->Owner()->ActiveSelf());
    RunSeconds(0.1);
    EXPECT_FALSE(portal->Owner()->ActiveSelf());
}

TEST_F(Wormholes, OnlyTheLastTriggerLeavesTimeSlowedForTheWayIn) {
    const Ref<Wormhole> portal = Make("wormholeArtifact");
    portal->Show();
    ASSERT_EQ(portal->Triggers().size(), 3u);
    // The last argument is false here, so the trigger is complete at once and its parts can be
    // checked without running time.
    portal->SetTriggered(0, true, false);
    EXPECT_TRUE(portal->Triggers()[0]->IsComplete());
    const Ref<SceneObject> trigger = portal->Triggers()[0]->Owner();
    EXPECT_TRUE(trigger->Find("light")->ActiveSelf()) << "switched on still: the light shows";
    EXPECT_FALSE(trigger->Find("marker")->ActiveSelf()) << "and its marker goes";
    EXPECT_FALSE(trigger->Find("line")->ActiveSelf()) << "with its line";

    portal->SetTriggered(1, true, true);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Game::Instance()->SlowMoEffect().TimeScaleMultiplier(), 1) << "not the last one";
    // Triggers 0 and 1 are already on, so this one completes the three.
    portal->SetTriggered(2, true, true);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Game::Instance()->SlowMoEffect().TimeScaleMultiplier(), 0) << "the last one holds time still";
    // There are only three triggers, so this index must be ignored; the test passes if the call
    // simply returns.
    portal->SetTriggered(7, true, true);  // no such trigger
}
