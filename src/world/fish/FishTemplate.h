#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "world/entities/EntityTemplateBase.h"
#include "world/faces/CharacterDisposition.h"
#include "world/faces/IFaced.h"
#include "world/fish/FishTrail.h"

class AquariumMovementPropsAsset;
class CharacterEyeTemplate;
class CharacterTemplateLimb;
class EntityParticle;
class FishTrailTemplate;
class PolygonCollider2D;
class SpriteRenderer;
struct AquariumMovementProps;

/// Everything that makes one species look and move unlike another: body and glow sprites, outline, face, trails and
/// limbs, how it stirs and colours the water, its card colours, its wiggle and its scales. It sits on the species'
/// template object and is registered in the entity class "fish" under the species' catalogue item id. It holds no
/// state of a running fish, and never changes after `Init`.
class FishTemplate : public EntityTemplateBase {
public:
    enum class InkScrollType { NONE, LINEAR };

    void Describe(Fields& fields) override;
    /// Gathers the eye, trail and limb templates below the object; meant to run once.
    void Init() override;

    Ref<CharacterEyeTemplate> GetEyeTemplate(int index) const { return m_eyeTemplates.at(index); }
    int GetNumEyeTemplates() const { return static_cast<int>(m_eyeTemplates.size()); }
    Ref<CharacterTemplateLimb> GetLimb(int index) const { return m_limbMarkers.at(index); }
    int GetNumLimbs() const { return static_cast<int>(m_limbMarkers.size()); }
    /// Null when the species names no parameters.
    const ::AquariumMovementProps* AquariumMovementProps() const;
    /// Ramp offset in whole ramp lengths: game time × speed when it scrolls, else 0.
    float GetInkScroll() const;

    Ref<SpriteRenderer> Body() const { return m_body; }
    Ref<SpriteRenderer> BodyGlow() const { return m_bodyGlow; }
    Ref<PolygonCollider2D> Collider() const { return m_collider; }
    const std::string& DeathParticle() const { return m_deathParticle; }
    Ref<EntityParticle> TrailParticle() const { return m_trailParticle; }
    Ref<EntityParticle> ParticlePersistentAquarium() const { return m_particlePersistentAquarium; }
    Ref<CharacterDisposition> Disposition() const { return m_disposition; }
    const std::vector<Ref<FishTrailTemplate>>& Trails() const { return m_trails; }
    const std::vector<Ref<CharacterEyeTemplate>>& Eyes() const { return m_eyeTemplates; }
    const Gradient& InkColor() const { return m_inkColor; }
    InkScrollType InkScroll() const { return m_inkScrollType; }
    int MinInkStrength() const { return m_minInkStrength; }
    int MaxInkStrength() const { return m_maxInkStrength; }
    float MinInkScale() const { return m_minInkScale; }
    float MaxInkScale() const { return m_maxInkScale; }
    int MinVelocityStrength() const { return m_minVelocityStrength; }
    int MaxVelocityStrength() const { return m_maxVelocityStrength; }
    float MinVelocityScale() const { return m_minVelocityScale; }
    float MaxVelocityScale() const { return m_maxVelocityScale; }
    float InkOffset() const { return m_inkOffset; }
    float VelocityOffset() const { return m_velocityOffset; }
    Color InnerVortexColor() const { return m_innerVortexColor; }
    Color OuterVortexColor() const { return m_outerVortexColor; }
    Color EffectsColor() const { return m_effectsColor; }
    Color PrimaryUIColor() const { return m_primaryUIColor; }
    Color SecondaryUIColor() const { return m_secondaryUIColor; }
    Color TextColor() const { return m_textColor; }
    Color PatternColor() const { return m_patternColor; }
    float BehaviourSpeed() const { return m_behaviourSpeed; }
    Vec2 BehaviourIntensity() const { return m_behaviourIntensity; }
    float BehaviourSkew() const { return m_behaviourSkew; }
    float SpinningSpeed() const { return m_spinningSpeed; }
    float AquariumScale() const { return m_aquariumScale; }
    float InGameScale() const { return m_inGameScale; }

    /// The wiggle's offset for a phase, in units of the intensity: atan(s sin p / (1 - s cos p)) / s.
    static float WiggleWave(float phase, float skew);

private:
    // Sprites and shape.
    Ref<SpriteRenderer> m_body;
    Ref<SpriteRenderer> m_bodyGlow;
    Ref<PolygonCollider2D> m_collider;
    std::vector<Ref<CharacterTemplateLimb>> m_limbMarkers;
    std::vector<Ref<FishTrailTemplate>> m_trails;
    // Face.
    Ref<CharacterDisposition> m_disposition;
    std::vector<Ref<CharacterEyeTemplate>> m_eyeTemplates;
    // Water.
    int m_minInkStrength = 0;
    int m_maxInkStrength = 0;
    float m_minInkScale = 1.0f;
    float m_maxInkScale = 1.0f;
    int m_minVelocityStrength = 0;
    int m_maxVelocityStrength = 0;
    float m_minVelocityScale = 1.0f;
    float m_maxVelocityScale = 1.0f;
    float m_inkOffset = -0.3f;  ///< World units along the fish, negative behind its centre.
    float m_velocityOffset = -0.3f;
    Gradient m_inkColor;
    InkScrollType m_inkScrollType = InkScrollType::NONE;
    float m_inkScrollSpeed = 1.0f;  ///< Ramp lengths per second.
    // Colours.
    Color m_innerVortexColor{0, 0, 0, 0};
    Color m_outerVortexColor{0, 0, 0, 0};
    Color m_effectsColor{0, 0, 0, 0};
    Color m_primaryUIColor{1, 1, 1, 1};
    Color m_secondaryUIColor{0, 0, 0, 1};
    Color m_textColor{1, 1, 1, 1};
    Color m_patternColor{0.5f, 0.5f, 0.5f, 1};
    // Motion and scale.
    float m_behaviourSpeed = 20.0f;         ///< Radians per second.
    Vec2 m_behaviourIntensity{0.1f, 0.0f};  ///< World units across (x) and along (y) the fish.
    float m_behaviourSkew = 0.0f;
    float m_spinningSpeed = 0.0f;  ///< Degrees per second in a run.
    float m_inGameScale = 1.0f;
    float m_aquariumScale = 0.6f;
    Ref<AquariumMovementPropsAsset> m_aquariumMovementProps;
    // Particles.
    std::string m_deathParticle;
    Ref<EntityParticle> m_trailParticle;
    Ref<EntityParticle> m_particlePersistentAquarium;
};
