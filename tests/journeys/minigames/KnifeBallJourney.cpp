#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/knifeball/KnifeArcCollision.h"
#include "minigames/knifeball/KnifeBallItem.h"
#include "minigames/knifeball/KnifeShootable.h"
#include "minigames/knifeball/MinigameKnifeBall.h"

namespace {

class KnifeBallJourney : public MinigameJourney {
protected:
    Ref<MinigameKnifeBall> Knife() const { return Game().As<MinigameKnifeBall>(); }

    /// Whether the bottom of the planet, where the next quill lands, stays clear of quills and blockers for the
    /// quill's flight.
    bool LandingIsClear(float margin = 32, bool sweep = true) const {
        const Ref<KnifeBallItem> ball = Knife()->CurrentBall();
        const Vec2 centre = ball->Owner()->Position2D();
        // The whole sweep of the flight, not only where the planet will be at its end: the spin may change on the way,
        // and may turn about.
        const float turn = Knife()->CurrentSpeed() * 0.22f;
        for (const Ref<KnifeArcCollision>& arc : ball->Body()->GetComponentsInChildren<KnifeArcCollision>()) {
            const Vec2 d = arc->Owner()->Position2D() - centre;
            for (const float part : {-0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f}) {
                if (!sweep && part != 1.0f) continue;
                const float angle = glm::degrees(std::atan2(d.y, d.x)) + turn * part;
                if (std::abs(Math::DeltaAngle(angle, -90)) < margin) return false;
            }
        }
        return true;
    }

    /// Throws whenever the landing is clear, until `target` quills; then throws into a stuck quill.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameKnifeBall> knife = Knife();
            const Ref<KnifeBallItem> ball = knife->CurrentBall();
            if (!knife->IsStarted() || !ball || ball->IsDying() || !knife->LoadedKnife() || knife->CurrentKnife()) return;
            ShotOnce(knife->Score() == 11, "minigames/knifeBall/playing");
            if (knife->Score() < target ? LandingIsClear() : !LandingIsClear(4, false)) TapAt(At(0.5f, 0.5f));
        };
    }
};

}  // namespace

// Off until mended: on the present draws its thrower waits for a clear landing that never comes, and the game runs out.
TEST_F(KnifeBallJourney, DISABLED_QuillsThatMissEachOtherBurstThePlanetAndOneThatHitsAQuillEndsTheGame) {
    LaunchWith("decoSetMG4");
    StartGame();
    Screenshot("minigames/knifeBall/start");
    Play(Pilot(16), 180);
    EXPECT_EQ(Knife()->Score(), 16);
    EXPECT_EQ(Knife()->BallsDestroyed(), 2) << "Seven quills burst a planet.";
    FinishGame("minigames/knifeBall/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("KnifeBall"), 16);
}
