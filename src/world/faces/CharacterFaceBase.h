#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "world/faces/CharacterDisposition.h"

class CharacterEye;
class CharacterEyeTemplate;
class CharacterTwitchControl;
class EntityBase;
class IFaced;
class Material;
class Rigidbody2D;

/// The procedural face of a fish or a home character: eyes that blink at their own rhythm, fix on something for a
/// while, follow a moving thing in small jumps, then pick something else. The disposition says what it looks at and
/// which expression that brings. The eyes are pooled and spawned on the face's own transform.
class CharacterFaceBase : public Component {
public:
    static constexpr float EYE_SACCADE_INTERVAL = 0.06f;           ///< Seconds between jumps to a followed entity.
    static constexpr float LOOKAT_ANGLE_SELECTION_PADDING = 6.0f;  ///< Degrees.
    static constexpr float EXPRESSION_SOUND_OFFSET = 0.08f;        ///< Seconds.

    using Response = CharacterDisposition::Response;

    void Describe(Fields& fields) override;

    virtual void SetDispositionOverride(Ref<CharacterDisposition> disposition);
    /// Binds the face to its owner and spawns one eye per template; a missing disposition takes the default one.
    virtual void InitTemplate(IFaced* owner, Ref<CharacterDisposition> disposition,
                              const std::vector<Ref<CharacterEyeTemplate>>& eyeTemplates);
    virtual void Init();
    virtual float PlayExpressionSound(CharacterDisposition::ExpressionType type) = 0;
    virtual void UpdateEyes() {}
    virtual void UpdateMouth() {}
    /// Once a frame, from the owner; the twitch control is not applied here.
    virtual void UpdateFace(CharacterTwitchControl* twitch = nullptr);
    virtual void SetNewExpression(const Response* response) { m_expression = response; }
    virtual void SetMaterialOnEyes(Ref<Material> /*material*/) {}

    /// Follows the object while it stays in the look cone, for `time` seconds.
    void SetLookTarget(Ref<SceneObject> target, float time, CharacterDisposition::ExpressionType type);
    /// No cone test.
    void SetLookTarget(Vec2 point, float time, CharacterDisposition::ExpressionType type);
    void SetLookTarget(Vec2 point, std::optional<float> time, std::optional<CharacterDisposition::ExpressionType> type);
    bool TriggerStimulus(CharacterDisposition::StimulusType stimulus, float forceFixTime);
    void CancelCurrentExpression() { m_eyeFixTimer = 0.0f; }
    bool IsTargetWithinAngleRange(Vec2 point, float padding) const;
    /// Gives the eyes back to their pool.
    void Despawn();

    CharacterDisposition::ExpressionType Expression() const;
    std::optional<Vec2> GetEyeTarget() const { return m_eyeTarget; }
    Ref<Rigidbody2D> FaceBody() const { return m_faceBody; }
    bool IsAllowedToVocalise() const { return false; }
    Ref<CharacterDisposition> Disposition() const { return m_disposition; }
    const std::vector<Ref<CharacterEye>>& Eyes() const { return m_eyes; }

protected:
    void LateUpdate() override;
    /// Chooses a new gaze and expression among the points of interest around the owner.
    void SetEyeFix();

    Ref<SceneObject> m_transform;
    IFaced* m_parent = nullptr;
    Ref<Rigidbody2D> m_faceBody;
    Ref<CharacterDisposition> m_disposition;
    std::vector<Ref<CharacterEye>> m_eyes;
    float m_eyeFixTimer = 0.0f;
    float m_blinkTimer = 0.0f;
    bool m_blinking = true;
    std::optional<Vec2> m_eyeTarget;
    const Response* m_expression = nullptr;
    Ref<EntityBase> m_lookAtTarget;
    float m_lastEyeSaccade = 0.0f;
};
