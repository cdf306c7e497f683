/*
 * Holds the authored settings from which hazards take their look, sound and behaviour. Describe
 * names the fields to the asset system, and the getters hand them out unchanged, apart from
 * GetRotationSpeed3D, which derives a spin from the stored maximum. Binary and orbital templates
 * refer to templates of this type for their parts.
 */
#pragma once

#include <string>

#include "foundation/util/ColorMatrix.h"
#include "level/generator/LevelTemplateBase.h"

class AudioClip;
class MeshRenderer;
class PolygonCollider2D;
class SpriteRenderer;

/// One look and behaviour of a hazard: its outline, sounds, optional 3D body and sprites.
class TemplateHazard : public LevelTemplateBase {
public:
    // The numbers are written out, so a kind can be added without moving the others.
    enum class BehaviourType {
        NONE = 0,
        POPPER = 1,
        LASER = 2,
        BEAM = 3,
        SHRINKER = 4,
        GROWER = 5,
        WOBBLER = 6,
        GAP = 7,
    };

    void Describe(Fields& fields) override;

    /// One factor and one sign for all three axes, up to the largest spin of each.
    Vec3 GetRotationSpeed3D() const;

    BehaviourType Behaviour() const { return m_behaviour; }
    Ref<PolygonCollider2D> Collider() const { return m_collider; }
    bool RotateVelocityBrush() const { return m_rotateVelocityBrush; }
    Ref<AudioClip> SoundLoopClip() const { return m_soundLoopClip; }
    float Volume() const { return m_volume; }
    float Pitch() const { return m_pitch; }
    float Doppler() const { return m_doppler; }
    const std::string& SoundFire() const { return m_soundFire; }
    Ref<AudioClip> SoundPreLoopClip() const { return m_soundPreLoopClip; }
    /// The optional 3D body; it holds its own mesh.
    Ref<::MeshRenderer> MeshRenderer() const { return m_meshRenderer; }
    bool UseColorMatrix() const { return m_useColorMatrix; }
    // Returns the template's own matrix, not a copy, so a change made through it is seen by
    // everyone who reads this template.
    ColorMatrix& GetColorMatrix() { return m_colorMatrix; }
    int NumSidesOfPrism() const { return m_numSidesOfPrism; }
    float MeshThicknessMultiplier() const { return m_meshThicknessMultiplier; }
    Vec2 TexScrollSpeed() const { return m_texScrollSpeed; }
    // The leading :: is needed because this method has the same name as the class it returns.
    Ref<::SpriteRenderer> SpriteRenderer() const { return m_spriteRenderer; }
    Ref<::SpriteRenderer> GlowSpriteRenderer() const { return m_glowSprite; }
    Ref<::SpriteRenderer> WarningSpriteRenderer() const { return m_warningSpriteRenderer; }

protected:
    BehaviourType m_behaviour = BehaviourType::NONE;
    Ref<PolygonCollider2D> m_collider;
    bool m_rotateVelocityBrush = false;
    Ref<AudioClip> m_soundLoopClip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    float m_doppler = 0.1f;
    std::string m_soundFire;
    Ref<AudioClip> m_soundPreLoopClip;
    Ref<::MeshRenderer> m_meshRenderer;
    bool m_useColorMatrix = false;
    ColorMatrix m_colorMatrix;
    // The largest spin for each axis. With (10, 20, 0), a factor of 0.5 and a negative sign give
    // (-5, -10, 0); an axis left at 0 does not turn.
    Vec3 m_3DRotateMaxSpeed{0};
    int m_numSidesOfPrism = 0;
    float m_meshThicknessMultiplier = 1.0f;
    Vec2 m_texScrollSpeed{0};
    Ref<::SpriteRenderer> m_spriteRenderer;
    Ref<::SpriteRenderer> m_glowSprite;
    Ref<::SpriteRenderer> m_warningSpriteRenderer;
};
