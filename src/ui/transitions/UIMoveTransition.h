#pragma once

#include "ui/transitions/UIStateTransition.h"

struct UIMoveEntry : UITransitionEntry {
    enum class PositionMode { ANCHOR_RELATIVE, ABSOLUTE };

    void Describe(Fields& fields) override;

    PositionMode positionMode = PositionMode::ANCHOR_RELATIVE;
    Vec2 position;
};

/// Moves its object to an anchored position, or to a point of the world.
class UIMoveTransition : public UIStateTransitionOf<UIMoveEntry> {
public:
    /// The running entry, or null.
    const UIMoveEntry* CurrentMoveTransition() const { return CurrentEntry(); }

protected:
    void StartTransition() override;
    void ApplyTransition(float progress) override;

private:
    Vec2 m_startPosition;
};
