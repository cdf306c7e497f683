#pragma once

#include "engine/scene/Component.h"

class FuzzySystem;
class Rigidbody2D;

/// A body that its fuzzy rules push towards a reference, for trying the rules out. The rules read "distance" and give
/// "accel", pushed along x, and "dampen", pushed against the body's horizontal motion.
class FuzzyTest : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;
    void FixedUpdate() override;

private:
    Ref<FuzzySystem> m_fuzzy;
    Ref<SceneObject> m_referenceObj;
    Ref<Rigidbody2D> m_body;
};
