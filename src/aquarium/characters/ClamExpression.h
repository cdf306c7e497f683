#pragma once

#include "engine/scene/Component.h"

/// One facial expression of the clam or of Hermee: a set of eyebrows (and, for the sleepy faces, lids) that the
/// character shows while the expression lasts and hides otherwise.
class ClamExpression : public Component {
public:
    void Describe(Fields& fields) override;
    Ref<SceneObject> LeftEyebrow() const { return m_leftEyebrow; }
    Ref<SceneObject> RightEyebrow() const { return m_rightEyebrow; }

private:
    Ref<SceneObject> m_leftEyebrow;
    Ref<SceneObject> m_rightEyebrow;
};
