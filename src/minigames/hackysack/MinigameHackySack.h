#pragma once

#include <string>

#include "minigames/Minigame.h"

class EntityParticle;
class MinigameTappable;
class SpriteRenderer;

/// Juggling: the decoration shoots a ball up into the tank, and each tap on the ball kicks it up again, a little
/// harder and with stronger gravity each time, while the screen's sides bounce it back. The ball waits just above the
/// floor, blinking, for the first tap; after that, a ball that reaches the floor ends the game.
class MinigameHackySack : public Minigame {
public:
    void Describe(Fields& fields) override;

    std::string ID() const override { return "HackySack"; }
    std::string LeaderboardId() const override { return "jugglipopScore"; }
    int Score() const override { return m_jumps; }

    void OnTap();
    void ShootBall();
    void ShowHint();
    void CancelHint();

    bool IsStarted() const { return m_started; }
    bool IsShowingHint() const { return m_showingHint; }
    Vec2 Velocity() const { return m_velocity; }
    float Gravity() const { return m_gravity; }
    Ref<MinigameTappable> Ball() const { return m_ball; }
    /// The ball's launch speed for a decoration standing at that height.
    static float LaunchSpeed(float decorationY);

protected:
    void OnCreated() override;
    void OnBegin() override;
    void Update() override;

private:
    void WallHit();
    void Land();
    Sequence CoGameOver();
    void SetBallLayer(const std::string& sortingLayer);

    Ref<MinigameTappable> m_ball;
    Ref<SceneObject> m_startPos;
    std::string m_wallHitParticle = "sideBounce";
    std::string m_landingParticle = "aquariumTap";
    std::string m_trail = "mg1Trail";
    std::string m_tapSound = "missionComplete";
    Ref<SpriteRenderer> m_base;
    Ref<SpriteRenderer> m_hintSprite, m_highlightSprite, m_bodySprite;
    float m_startGravity = 1;
    float m_xSpeed = 0.15f, m_xVariance = 0.15f, m_ySpeed = 0.15f, m_yVariance = 0.15f;
    float m_difficultyIncrement = 0.1f;
    float m_difficulty = 1;
    int m_jumps = -1;
    float m_gravity = 0;
    Ref<EntityParticle> m_particle;
    bool m_started = false;
    float m_hintTimer = 0;
    Vec2 m_velocity{0};
    float m_rotSpeed = 0;  ///< Degrees a second.
    bool m_showingHint = false;
};
