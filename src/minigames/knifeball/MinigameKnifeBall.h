#pragma once

#include <string>

#include "engine/sequence/Sequence.h"
#include "game/camera/ICameraTrackable.h"
#include "minigames/Minigame.h"

class KnifeBallItem;
class KnifeShootable;
class WorldLabel;

/// Knife throwing: a planet hangs over the decoration and turns, speeding up, slowing and changing its mind. A tap
/// anywhere throws the loaded knife straight up into it, where it sticks and turns along. Each knife scores and costs
/// the planet a hit point; at none left it bursts and the next one comes, with more blockers on it. A knife that
/// meets a blocker or another knife glances off and ends the game.
class MinigameKnifeBall : public Minigame, public ICameraTrackable {
public:
    void Describe(Fields& fields) override;

    std::string ID() const override { return "KnifeBall"; }
    std::string LeaderboardId() const override { return "knifeScore"; }
    int Score() const override { return m_score; }
    Vec2 Position() const override { return Owner()->Position2D(); }
    LifeId Life() const override { return Component::Life(); }

    void OnTap(Vec2 screenPos);
    void Shoot();
    void OnKnifeHitBall(KnifeShootable& knife);
    void OnKnifeHitBlocker(Vec3 tip);
    void OnTargetDestroyed();
    void SetCooldown(bool on) { m_onCooldown = on; }
    void OnShoot() { EnableVelBrush(); }
    void EnableVelBrush();
    void DisableVelBrush();

    Ref<KnifeBallItem> CurrentBall() const { return m_currentBall; }
    Ref<KnifeShootable> LoadedKnife() const { return m_loadedKnife; }
    Ref<KnifeShootable> CurrentKnife() const { return m_currentKnife; }
    int BallsDestroyed() const { return m_ballsDestroyed; }
    void CountBallDestroyed() { ++m_ballsDestroyed; }
    bool IsStarted() const { return m_started; }
    bool IsGameOver() const { return m_gameOver; }
    float CurrentSpeed() const { return m_currentSpeed; }
    /// The speed that the present turn eases toward, a part of the gap each frame, and the seconds it has left.
    float TargetSpeed() const { return m_targetSpeed; }
    float SpeedEasing() const { return m_rotSpeedDamper; }
    float TurnTimeLeft() const { return m_timer; }
    const std::string& KnifeDieFX() const { return m_knifeDieFX; }

protected:
    void OnBegin() override;
    void Update() override;

private:
    Ref<KnifeShootable> CreateKnife();
    void CreateNextTarget();
    void OnBallAppeared() { m_started = true; }
    void TurnBall();
    Sequence EndSequence();

    Ref<KnifeBallItem> m_ball;
    Ref<KnifeBallItem> m_currentBall;
    Ref<SceneObject> m_ballSpawnPos;
    Ref<SceneObject> m_velBrush;
    Ref<SceneObject> m_projectilePos;
    Ref<KnifeShootable> m_shotObject;
    Ref<SceneObject> m_shootyBulb;
    std::string m_actionSound;
    bool m_onCooldown = false;
    Ref<WorldLabel> m_totalScore;
    std::string m_knifeDieFX = "disappear";
    std::string m_newPlanetFX = "wormholeOpen";
    std::string m_failHit = "mg2Fail";
    bool m_gameOver = true;
    bool m_started = false;
    float m_timer = 0;
    float m_currentSpeed = 0, m_targetSpeed = 0;
    float m_originalRot = 0;
    int m_score = 0;
    int m_difficulty = 0;
    int m_timesRolledSameway = 0;
    int m_dir = 1;
    int m_ballsDestroyed = 0;
    float m_rotSpeedDamper = 0.1f;
    float m_minTime = 0.5f, m_maxTime = 1;
    float m_minSpeed = 100, m_maxSpeed = 150;
    int m_maxDifficulty = 3;
    Ref<KnifeShootable> m_loadedKnife, m_currentKnife;
    bool m_listening = false;
};
