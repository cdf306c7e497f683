#pragma once

#include "engine/scene/Component.h"

/// A damped spring that makes a child trail its parent target with a lag, a greatest stretch and a snap back. It runs
/// on unscaled time, so dangling parts keep swinging in slow motion.
class SpringFollow : public Component {
public:
    static constexpr float MAX_STEP = 0.033f;  ///< Seconds; longer frames advance the spring by this much.

    void Describe(Fields& fields) override;
    void Init();
    void ResetPos();
    bool IsInit() const { return isInit; }
    /// One step of the spring, `dt` already capped.
    void Step(float dt);

    Ref<SceneObject> parentTarget;
    Ref<SceneObject> child;
    float stiffness = 50.0f;
    float damping = 1.5f;
    float mass = 0.1f;
    float maxDistance = 0.5f;  ///< Local units.
    float snapDistance = 2.0f;
    Vec3 velocity{0.0f};
    Vec3 offset{0.0f};

protected:
    void LateUpdate() override;
    void OnDestroyed() override { isInit = false; }

private:
    Vec3 m_startingChildPos{0.0f};
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    bool isInit = false;
};
