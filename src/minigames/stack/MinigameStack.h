#pragma once

#include <string>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/sequence/Sequence.h"
#include "game/camera/ICameraTrackable.h"
#include "minigames/Minigame.h"

class MinigameStackItem;

/// Stacking: a block swings from side to side over the stack and a tap anywhere drops it. What overhangs the block
/// below is cut away, so later blocks are narrower; a drop almost dead on snaps into place and keeps the width, and a
/// miss, or a sliver too thin to stand on, ends the game. Blocks swing faster as the stack grows, the camera climbs
/// with it, and their colours walk along a gradient.
class MinigameStack : public Minigame, public ICameraTrackable {
public:
    static constexpr float CAMERA_OFFSET = -3;
    static constexpr float CAM_Y_OFFSET = 5;

    void Describe(Fields& fields) override;

    std::string ID() const override { return "Stack"; }
    std::string LeaderboardId() const override { return "stackScore"; }
    int Score() const override { return m_score; }
    /// The top of the stack.
    Vec2 Position() const override;
    LifeId Life() const override { return Component::Life(); }

    void OnTap(Vec2 screenPos);
    void PlaceItem();
    void SpawnItem();

    bool IsStarted() const { return m_started; }
    Ref<MinigameStackItem> CurrentBlock() const { return m_currentBlock; }
    const std::vector<Ref<MinigameStackItem>>& Stack() const { return m_stack; }
    float SizeRemaining() const { return m_sizeRemaining; }
    float ColorPos() const { return m_colorPos; }

protected:
    void OnCreated() override;
    void OnBegin() override;
    void Update() override;

private:
    Sequence StartSequence();
    Sequence EndSequence();

    Ref<MinigameStackItem> m_stackItem;
    float m_speedIncreasePerPoint = 0.1f;
    float m_minGameSpeed = 15, m_maxGameSpeed = 25;
    float m_moveRange = 2;
    std::string m_actionSound;
    Ref<SceneObject> m_startPos;
    Gradient m_blockColours;
    Ref<SceneObject> m_shelf;
    float m_gameSpeed = 0;
    int m_score = 0;
    bool m_started = false;
    float m_cameraOffset = 0;
    Vec3 m_anchorPos{0};
    Ref<MinigameStackItem> m_currentBlock;
    float m_sizeRemaining = 0;
    float m_timing = 0;
    float m_colorPos = 0;
    bool m_gameOver = true;
    float m_originalRot = 0;
    bool m_rampUp = false;
    float m_originalShelfScale = 1;
    std::vector<Ref<MinigameStackItem>> m_stack;
    bool m_listening = false;
};
