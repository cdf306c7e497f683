#pragma once

#include <vector>

#include "level/EntityTemplated.h"
#include "level/generator/TemplateGate.h"

class FluidInkBrush;
class FluidVelocityBrush;

/// A gate of two halves that close in on the fish's path as it comes near, stirring ink and water as they go. A gate
/// far to one side keeps only its inner half.
class LevelEntGate : public EntityTemplated<TemplateGate> {
public:
    void Describe(Fields& fields) override;
    void OnAllocate() override;
    void UpdateEntity() override;

    Ref<SceneObject> LeftGate() const { return m_leftGate; }
    Ref<SceneObject> RightGate() const { return m_rightGate; }
    /// Half the gap between the halves, in world units along the gate.
    float HalfGap() const { return m_rightGate ? m_rightGate->LocalPosition().x : 0; }

protected:
    bool InitTemplate() override;

private:
    void SetHalfGap(float halfGap);

    Ref<SceneObject> m_leftGate, m_rightGate;
    Ref<SceneObject> m_leftMesh, m_rightMesh;
    float m_startGapSize = 10;
    float m_minEndGapSize = 1.4f, m_maxEndGapSize = 2;
    float m_minCloseDistance = 4, m_maxCloseDistance = 8;
    float m_minEndCloseDistance = 6, m_maxEndCloseDistance = 8;
    float m_endGapSize = 0, m_closeDistance = 0, m_endCloseDistance = 0;
    std::vector<Ref<FluidInkBrush>> m_fluidInkBrushes;
    std::vector<Ref<FluidVelocityBrush>> m_fluidVelocityBrushes;
};
