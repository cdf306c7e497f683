#pragma once

#include "engine/scene/Component.h"

class LineRenderer;
class SpriteRenderer;

/// A light on a wormhole's rim, tied by a line to a marker at the bumper that switches it on. When the last light of
/// a wormhole comes on, time stays slowed for the fish's way in.
class WormholeTrigger : public Component {
public:
    static constexpr const char* PARTICLE_LIGHT_ACTIVATE = "lightActivate";
    static constexpr int LINE_INDEX_LIGHT = 0;
    static constexpr int LINE_INDEX_TRIG = 1;

    void Describe(Fields& fields) override;
    void SetTriggered(bool on, bool animate, bool isFinalTrigger);
    void SetTriggerPosition(Vec2 position);
    void SetColor(Color color);
    bool IsComplete() const { return m_isComplete; }

protected:
    void Update() override;

private:
    Sequence SequenceTrigger(bool isFinalTrigger);
    void ShowStill();

    Ref<SpriteRenderer> m_triggerLight, m_triggerMarker;
    Ref<LineRenderer> m_lineRenderer;
    bool m_isComplete = false;
};
