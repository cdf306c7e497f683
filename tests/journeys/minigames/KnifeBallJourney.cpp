#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

    /// Where a quill thrown now would meet the planet's rim, against the arc nearest to it: how many degrees it
    /// clears that arc by in the worst case (below 0 is a glancing hit), or sinks into a stuck quill by in the best
    /// (above 0 is a sure hit).
    struct Landing {
        float clearance = 360;
        float intoQuill = -360;
    };

    /// Turns the planet forward frame by frame as the game does, over the few frames between this call and the
    /// throw and the quill's flight. Nothing while the quill still slides into the launcher, or when the planet may
    /// change its spin before the quill lands.
    std::optional<Landing> Predict() {
        const Ref<MinigameKnifeBall> knife = Knife();
        const Ref<KnifeBallItem> ball = knife->CurrentBall();
        const Ref<KnifeShootable> quill = knife->LoadedKnife();
        const Vec2 pivot = quill->Owner()->Position2D();
        const bool resting = m_lastPivot && Math::Length(pivot - *m_lastPivot) < 1e-4f;
        m_lastPivot = pivot;
        if (!resting) return std::nullopt;

        const Vec2 centre = ball->Owner()->Position2D();
        const float radius = ball->Radius();
        constexpr float STEP = KnifeShootable::PROJECTILE_SPEED * FRAME;
        int flight = 0;
        for (Vec2 tip = quill->Tip()->Position2D(); glm::dot(tip - centre, tip - centre) >= radius * radius;
             tip.y += STEP) {
            if (++flight > 600) return std::nullopt;
        }
        // The tap lands in the third frame from now, and the quill flies from that frame or the next; when it reaches
        // the rim the planet has turned one frame less than that. A frame to spare either side.
        const int first = TAP_FRAMES + flight - 4, last = TAP_FRAMES + flight - 1;
        if (knife->TurnTimeLeft() < static_cast<float>(last + 1) * FRAME) return std::nullopt;

        std::vector<float> turned;
        float speed = knife->CurrentSpeed(), angle = 0;
        for (int frame = 0; frame <= last; ++frame) {
            speed += (knife->TargetSpeed() - speed) * std::clamp(knife->SpeedEasing(), 0.0f, 1.0f);
            angle += speed * FRAME;
            turned.push_back(angle);
        }
        const Vec2 landed = pivot + Vec2(0, static_cast<float>(flight) * STEP) - centre;
        const float quillAngle = glm::degrees(std::atan2(landed.y, landed.x));
        const float quillHalf = quill->GetComponent<KnifeArcCollision>()->GetArc(radius) / 2;

        Landing landing;
        for (const Ref<KnifeArcCollision>& arc : ball->Body()->GetComponentsInChildren<KnifeArcCollision>()) {
            const Vec2 d = arc->Owner()->Position2D() - centre;
            const float now = glm::degrees(std::atan2(d.y, d.x));
            const float touching = quillHalf + arc->GetArc(radius) / 2;
            float nearest = 360, farthest = 0;
            for (int frame = first; frame <= last; ++frame) {
                const float apart = std::abs(Math::DeltaAngle(quillAngle, now + turned[static_cast<size_t>(frame)]));
                nearest = std::min(nearest, apart);
                farthest = std::max(farthest, apart);
            }
            landing.clearance = std::min(landing.clearance, nearest - touching);
            if (arc->GetComponent<KnifeShootable>())
                landing.intoQuill = std::max(landing.intoQuill, touching - farthest);
        }
        return landing;
    }

    /// Throws whenever the quill will land clear of every arc, until `target` quills; then throws into a stuck quill.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameKnifeBall> knife = Knife();
            const Ref<KnifeBallItem> ball = knife->CurrentBall();
            if (!knife->IsStarted() || !ball || ball->IsDying() || !knife->LoadedKnife() || knife->CurrentKnife()) {
                m_lastPivot.reset();
                return;
            }
            ShotOnce(knife->Score() == 11, "minigames/knifeBall/playing");
            const std::optional<Landing> landing = Predict();
            if (!landing) return;
            if (knife->Score() < target ? landing->clearance > MARGIN : landing->intoQuill > MARGIN) {
                TapAt(At(0.5f, 0.5f));
                m_lastPivot.reset();
            }
        };
    }

    static constexpr float FRAME = 1.0f / 60;
    /// Frames that a tap takes: the press, a frame held, and the release.
    static constexpr int TAP_FRAMES = 3;
    /// Degrees to spare either way.
    static constexpr float MARGIN = 2;

private:
    std::optional<Vec2> m_lastPivot;
};

}  // namespace

TEST_F(KnifeBallJourney, QuillsThatMissEachOtherBurstThePlanetAndOneThatHitsAQuillEndsTheGame) {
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
