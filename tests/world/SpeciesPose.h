#pragma once

#include "engine/scene/Component.h"
#include "world/faces/IFaced.h"

class CharacterFace;
class FishTemplate;
class FishTrail;
class Limb;
class SpriteRenderer;

/// Puts one species together from its template with the real parts (body, glow, limbs, trails, face and eyes) and
/// sways it, so that a test can look at a species without the rest of the game. Tests only.
class SpeciesPose : public Component, public IFaced {
public:
    void Describe(Fields& fields) override;

    float GetFacing() override { return Owner()->EulerAngles().z + 90.0f; }
    Vec2 GetPosition() override { return Owner()->Position2D(); }
    Ref<SceneObject> GetGameObj() override { return Owner(); }
    void SetLookTarget(Ref<SceneObject> target, std::optional<float> time = {},
                       std::optional<CharacterDisposition::ExpressionType> type = {}) override;
    void SetLookTarget(Vec2 point, std::optional<float> time = {},
                       std::optional<CharacterDisposition::ExpressionType> type = {}) override;

    Ref<CharacterFace> Face() const { return m_face; }
    const std::vector<Ref<Limb>>& Limbs() const { return m_limbs; }
    const std::vector<Ref<FishTrail>>& Trails() const { return m_trails; }
    Ref<SceneObject> Body() const { return m_bodyObject; }

protected:
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

private:
    Ref<FishTemplate> m_species;
    float m_phase = 0.0f;
    float m_swayDegrees = 14.0f;

    Ref<SceneObject> m_bodyObject;
    Ref<SpriteRenderer> m_body;
    Ref<SpriteRenderer> m_glow;
    Ref<CharacterFace> m_face;
    std::vector<Ref<Limb>> m_limbs;
    std::vector<Ref<FishTrail>> m_trails;
};
