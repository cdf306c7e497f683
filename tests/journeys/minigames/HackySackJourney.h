#pragma once

#include "journeys/minigames/MinigameJourney.h"
#include "minigames/MinigameTappable.h"
#include "minigames/hackysack/MinigameHackySack.h"

/// HackySack, played by a pilot that keeps the ball up.
class HackySackJourney : public MinigameJourney {
protected:
    Ref<MinigameHackySack> Hacky() const { return Game().As<MinigameHackySack>(); }

    /// Taps the ball as it comes down past the middle of the screen, until `target` taps; then lets it fall.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameHackySack> hacky = Hacky();
            if (!hacky->IsStarted() || hacky->Score() >= target) return;
            const Vec3 ball = hacky->Ball()->Owner()->Position();
            ShotOnce(hacky->Score() == 5 && ball.y > 2, "minigames/hackySack/playing");
            if (hacky->IsShowingHint() || (hacky->Velocity().y < 0 && ball.y < -1.0f)) TapWorld(ball);
        };
    }
};
