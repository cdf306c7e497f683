#pragma once

#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/camera/ICameraTrackable.h"
#include "minigames/Minigame.h"

class MinigameBalanceItem;
class MinigameTappable;

/// Balancing: an item swings over a fixed base and a tap on the tower drops it where it is. Nothing is trimmed; after
/// each drop every item's load is judged from how far it and the items above it overhang, the higher ones counting
/// for less, and when a load passes the limit the tower comes down under physics and the game ends.
class MinigameBalance : public Minigame, public ICameraTrackable {
public:
    static constexpr float LOAD_LIMIT = 0.6f;

    void Describe(Fields& fields) override;

    int Score() const override { return m_score; }
    /// Where the next item swings.
    Vec2 Position() const override;
    LifeId Life() const override { return Component::Life(); }

    void OnTap();
    void PlaceItem();
    void SpawnItem();
    /// The lowest-judged item whose load passes the limit, or null when the tower stands; tints the rest by load.
    Ref<MinigameBalanceItem> IsStackUnstable();

    bool IsStarted() const { return m_started; }
    Ref<MinigameBalanceItem> CurrentItem() const { return m_currentItem; }
    const std::vector<Ref<MinigameBalanceItem>>& Stack() const { return m_stack; }

protected:
    void OnCreated() override;
    void OnBegin() override;
    void Update() override;

private:
    Sequence EndSequence(Ref<MinigameBalanceItem> unstable);

    Ref<MinigameTappable> m_tappable;
    Ref<MinigameBalanceItem> m_balanceItem;
    Ref<MinigameBalanceItem> m_rootItem;
    float m_speedIncreasePerPoint = 0.1f;
    float m_minGameSpeed = 15, m_maxGameSpeed = 25;
    float m_moveRange = 2;
    std::string m_actionSound;
    float m_gameSpeed = 0;
    int m_score = 0;
    bool m_started = false;
    float m_cameraOffset = 0;
    Vec3 m_anchorPos{0};
    Ref<MinigameBalanceItem> m_currentItem;
    std::vector<Ref<MinigameBalanceItem>> m_stack;
    float m_startTime = 0;  ///< Game seconds when the game began.
};
