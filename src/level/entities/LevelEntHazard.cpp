/*
 * Runs a hazard whose template chooses one of several behaviours. InitTemplate resets what an
 * earlier use of the instance left and sets the starting state; UpdateEntity then turns the parts,
 * runs the behaviour's own update, and ends with sound and culling. Poppers and lasers start
 * inactive and go live through Pop, while a beam switches itself on and off by the clock. The
 * behaviours share m_activated, which also picks the sprite and the sound, m_progress, the way
 * from warning to live, and m_finalScale, the size the level gave.
 */
#include "level/entities/LevelEntHazard.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "foundation/scene/UVScroll.h"
#include "game/camera/GameCamera.h"
#include "level/Level.h"
#include "level/entities/LevelWorld.h"
#include "ui/audio/Sound.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(LevelEntHazard);

namespace {

using ExtensionsFloat::Map;

// A null component is skipped, so optional renderers can be passed without a check.
template <class T>
void SetObjectActive(const Ref<T>& component, bool active) {
    if (component) component->Owner()->SetActive(active);
}

/// The time of the latest physics step.
float FixedTime() { return Time::Now() - Time::FixedStepProgress() * Time::FixedDelta(); }

}  // namespace

void LevelEntHazard::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_frontSpriteRenderer", m_frontSpriteRenderer);
    fields.Required("m_glowSpriteRenderer", m_glowSpriteRenderer);
    fields("m_meshRenderer", m_meshRenderer);
    fields("m_uvScroller", m_uvScroller);
    fields.Required("m_sortingGroup", m_sortingGroup);
    fields.Required("m_fluidInkBrush", m_fluidInkBrush);
    fields.Required("m_fluidVelocityBrush", m_fluidVelocityBrush);
    fields.Required("m_rotator", m_rotator);
    fields.Required("m_circleCollider", m_circleCollider);
    fields.Required("m_polyCollider", m_polyCollider);
    fields("m_soundLoop", m_soundLoop);
    fields("m_levelSpeed", m_levelSpeed);
}

void LevelEntHazard::OnAllocate() {
    EntityTemplated::OnAllocate();
    // The brushes are set up on allocation; InitTemplate later gives them the look and strength of
    // each spawn.
    if (m_fluidInkBrush) m_fluidInkBrush->Init();
    if (m_fluidVelocityBrush) m_fluidVelocityBrush->Init();
}

void LevelEntHazard::OnDespawn() {
    // Makes UpdateEntity return at once until InitTemplate has run again for the next spawn.
    m_initialized = false;
    if (m_soundLoop) {
        m_soundLoop->Stop();
        m_soundLoop->SetClip(nullptr);
    }
    EntityTemplated::OnDespawn();
}

void LevelEntHazard::SetUniformScale(float scale) { Owner()->SetLocalScale(scale); }

void LevelEntHazard::SetSortingLayer(const char* layer) {
    if (m_sortingGroup) m_sortingGroup->SetSortingLayerName(layer);
}

bool LevelEntHazard::InitTemplate() {
    // Outdates a delayed destroy still pending from an earlier spawn, which compares this count
    // with the one it was started with.
    ++m_spawnCount;
    const Ref<SceneObject> self = Owner();
    // The scale tween that Pop starts could otherwise run on into this spawn and overwrite its
    // size.
    Tween::CancelAll(self);
    if (m_sortingGroup) m_sortingGroup->SetSortingOrder(0);
    SetSortingLayer("PlayerFront");
    // The slant that the level gave it, which a beam keeps.
    const float slant = self->LocalEulerAngles().z;
    self->SetLocalRotation(glm::identity<Quat>());
    m_rotator->SetLocalPosition(Vec3(0));
    m_rotator->SetLocalRotation(glm::identity<Quat>());
    // The thickness multiplier goes on z alone, so the mesh gets deeper while its outline keeps
    // its size.
    m_rotator->SetLocalScale({1, 1, m_template->MeshThicknessMultiplier()});

    m_rotationSpeed = m_template->GetRotationSpeed();
    m_rotationSpeed3D = m_template->GetRotationSpeed3D();
    SetObjectActive(m_fluidInkBrush, true);
    SetObjectActive(m_fluidVelocityBrush, true);
    // Has to be read before the switch below, where poppers set the scale to 0 and lasers set it
    // to 1.
    m_finalScale = self->LocalScale().x;

    const Ref<SceneObject> poly = m_polyCollider->Owner();
    if (const Ref<PolygonCollider2D> outline = m_template->Collider()) {
        // An earlier spawn with a prism mesh may have left the collider under the glow sprite, so
        // it is hung back on the rotator and its local transform reset before the new outline goes
        // in.
        poly->SetParent(m_rotator, false);
        poly->SetLocalPosition(Vec3(0));
        poly->SetLocalRotation(glm::identity<Quat>());
        poly->SetLocalScale(1);
        poly->SetActive(true);
        m_polyCollider->SetPoints(outline->Points());
        m_circleCollider->SetActive(false);
    } else {
        poly->SetActive(false);
        m_circleCollider->SetActive(true);
    }

    switch (m_template->Behaviour()) {
        case TemplateHazard::BehaviourType::POPPER:
            SetSortingLayer("PlayerBack");
            m_circleCollider->SetActive(false);
            SetUniformScale(0);
            m_startPos = self->Position().y;
            // The height above the player at which it bursts. A final scale of 2 gives 3 plus 5 to
            // 8, so between 8 and 11.
            m_activatePos = 1.5f * m_finalScale + Random::Range(5.0f, 8.0f);
            m_activated = false;
            m_progress = 0;
            break;
        case TemplateHazard::BehaviourType::LASER:
            // The outline stays off during the warning; Pop switches it on when the laser fires.
            poly->SetActive(false);
            m_startPos = self->Position().y;
            SetUniformScale(1);
            // The laser starts with no width at its full length of 30, and UpdateLaser widens it
            // as the player comes nearer.
            ExtensionsTransform::SetLocalScaleX(m_rotator, 0);
            ExtensionsTransform::SetLocalScaleY(m_rotator, 30);
            SetObjectActive(m_fluidInkBrush, false);
            SetObjectActive(m_fluidVelocityBrush, false);
            m_activated = false;
            m_primed = false;
            m_progress = 0;
            break;
        case TemplateHazard::BehaviourType::BEAM: {
            SetSortingLayer("PlayerBack");
            ExtensionsTransform::SetLocalScaleX(self, 20);
            // It keeps the level's slant across the column: where the fish crosses a slanted beam changes when, and a
            // level one that met the fish on its beat could not be got past by any steering.
            m_slant = slant;
            self->SetLocalEulerAngles({Random::Range(-30.0f, 30.0f), 0, m_slant});
            // Centred on the camera, whatever x the level gave it, so that the wide beam spans the
            // view.
            ExtensionsTransform::SetAbsolutePosX(self, LevelWorld::CameraPosition().x);
            SetCullHeight(20);
            m_activated = true;
            m_progress = 1;
            break;
        }
        case TemplateHazard::BehaviourType::WOBBLER:
            // Larger wobblers wobble more slowly: a scale of 1.5 gives a factor of 1.2, and a
            // scale of 3 gives 0.5.
            m_frequencyMod = Map(self->LocalScale().x, 1.5f, 3.0f, 1.2f, 0.5f);
            m_lifeTime = 0;
            m_activated = true;
            m_progress = 1;
            break;
        case TemplateHazard::BehaviourType::GAP:
            // A gap is a hole in the pattern, harmless from the start: a pooled instance that was a popper or a laser
            // before must not bring its old state along.
            m_circleCollider->SetActive(false);
            m_activated = false;
            m_progress = 0;
            break;
        // Shrinkers and growers come here too: they are live from the start, and their updates set
        // the size from the player's distance.
        default:
            m_activated = true;
            m_progress = 1;
            break;
    }

    // The ink brush goes back to the rotator first, since an earlier prism may have left it under
    // the glow. The setup order below matters: the main sprite depends on m_activated, and the
    // mesh reads the glow's active state and sorting order, so the glow comes before it.
    m_fluidInkBrush->Owner()->SetParent(m_rotator, false);
    SetupMainSprite();
    SetupGlowSprite();
    SetupMesh();
    SetupInkBrush();
    SetupVelocityBrush();

    if (m_sortingGroup) {
        // Bigger hazards sort behind smaller ones: a height of 2 gives 80, 0.5 gives 95, and 10 or
        // more gives 0. A popper still has scale 0 here and gets 100.
        const float order = ExtensionsFloat::Clamp(100 - 10 * std::abs(self->LocalScale().y), 0, 100);
        m_sortingGroup->SetSortingOrder(static_cast<int>(order));
    }
    // For a prism, the outline and the ink hang under the glow sprite, so they narrow and widen
    // with it as UpdatePrismGlow changes its width.
    if (m_glowPolyScale > 0 && m_glowSpriteRenderer) {
        poly->SetParent(m_glowSpriteRenderer->Owner(), false);
        m_fluidInkBrush->Owner()->SetParent(m_glowSpriteRenderer->Owner(), false);
    }

    // The warning clip is preferred where there is one. It starts silent, and UpdateSound sets the
    // volume from then on.
    const Ref<AudioClip> clip =
        m_template->SoundPreLoopClip() ? m_template->SoundPreLoopClip() : m_template->SoundLoopClip();
    if (clip && m_soundLoop) {
        m_soundLoop->SetClip(clip);
        m_soundLoop->SetVolume(0);
        m_soundLoop->Play();
    }
    m_initialized = true;
    return true;
}

void LevelEntHazard::SetupMainSprite() {
    if (!m_frontSpriteRenderer) return;
    // Runs on spawn and again from Pop, after m_activated has changed, which is how the warning
    // sprite gives way to the live one. With no sprite for the current state, the front is hidden.
    const Ref<SpriteRenderer> source = m_activated ? m_template->SpriteRenderer() : m_template->WarningSpriteRenderer();
    const Ref<SceneObject> front = m_frontSpriteRenderer->Owner();
    if (!source) {
        front->SetActive(false);
        return;
    }
    front->SetActive(true);
    m_frontSpriteRenderer->SetSprite(source->Sprite());
    m_frontSpriteRenderer->SetColor(source->Color());
    front->SetLocalScale(source->Owner()->LocalScale());
    m_frontSpriteRenderer->SetSortingOrder(source->SortingOrder());
    m_frontSpriteRenderer->SetSharedMaterial(source->SharedMaterial());
    const bool flip = Random::Value() >= 0.5f;
    m_frontSpriteRenderer->SetFlipX(flip);
    if (flip) ExtensionsTransform::SetLocalScaleX(front, -front->LocalScale().x);
}

void LevelEntHazard::SetupGlowSprite() {
    if (!m_glowSpriteRenderer) return;
    const Ref<SpriteRenderer> source = m_template->GlowSpriteRenderer();
    const Ref<SceneObject> glow = m_glowSpriteRenderer->Owner();
    if (!source) {
        glow->SetActive(false);
        return;
    }
    glow->SetActive(true);
    m_glowSpriteRenderer->SetSharedMaterial(source->SharedMaterial());
    m_glowSpriteRenderer->SetSprite(source->Sprite());
    m_glowSpriteRenderer->SetColor(source->Color());
    glow->SetLocalScale(source->Owner()->LocalScale());
    m_glowSpriteRenderer->SetSortingOrder(source->SortingOrder());
}

void LevelEntHazard::SetupMesh() {
    const Ref<::MeshRenderer> source = m_template->MeshRenderer();
    if (!source || !m_meshRenderer) {
        SetObjectActive(m_meshRenderer, false);
        // Zero sides turns off both the re-parenting under the glow and UpdatePrismGlow.
        m_glowPolyScale = 0;
        return;
    }
    m_glowPolyScale = m_template->NumSidesOfPrism();
    const Ref<SceneObject> mesh = m_meshRenderer->Owner();
    // The hot rim says "this kills": a popper's harmless bud rises without it and puts it on when it bursts.
    mesh->SetActive(!IsUnburstPopper());
    mesh->SetLocalPosition(source->Owner()->LocalPosition());
    mesh->SetLocalRotation(source->Owner()->LocalRotation());
    mesh->SetLocalScale(source->Owner()->LocalScale());
    m_meshRenderer->SetSharedMesh(source->SharedMesh());
    m_meshRenderer->SetSortingLayerName("PlayerFront");
    // The scroller is held off while the material changes and comes back on only if the new one
    // has a main texture to scroll.
    if (m_uvScroller) m_uvScroller->SetEnabled(false);
    m_meshRenderer->SetSharedMaterial(source->SharedMaterial());
    if (m_uvScroller) {
        m_uvScroller->SetScrollSpeed(m_template->TexScrollSpeed());
        m_uvScroller->SetEnabled(m_meshRenderer->ActiveMaterial().HasProperty("_MainTex"));
    }

    const Ref<::Level> level = LevelWorld::Level();
    const bool glowShown = m_glowSpriteRenderer && m_glowSpriteRenderer->Owner()->ActiveSelf();
    // The mesh takes the glow's order and the glow moves one above it. The level's counter
    // advances in both cases, but only a mesh without a glow uses the number it returns.
    if (glowShown) {
        m_meshRenderer->SetSortingOrder(m_glowSpriteRenderer->SortingOrder());
        m_glowSpriteRenderer->SetSortingOrder(m_glowSpriteRenderer->SortingOrder() + 1);
        if (level) level->IncrementSortingNumber();
    } else {
        m_meshRenderer->SetSortingOrder(level ? level->IncrementSortingNumber() : 0);
    }

    if (m_template->UseColorMatrix()) {
        ColorMatrix& matrix = m_template->GetColorMatrix();
        // Each spawn draws a new hue. The matrix is a reference, so the change is made in the
        // object the template hands out, and the colours must be read after it.
        matrix.SetRandomHue();
        // The colours go to the renderer's own material and not to the shared one assigned above,
        // which other hazards of this template are given too.
        const Ref<Material> material = m_meshRenderer->OwnMaterial();
        material->SetColor("_Color", matrix.GetColor(0));
        material->SetColor("_Color2", matrix.GetColor(1));
        material->SetColor("_Color3", matrix.GetColor(2));
        if (m_glowSpriteRenderer) m_glowSpriteRenderer->SetColor(matrix.DoHueShift(m_glowSpriteRenderer->Color()));
    }
}

void LevelEntHazard::SetupInkBrush() {
    m_inkRotationSpeed = m_template->GetInkRotationSpeed();
    const Ref<SceneObject> brush = m_fluidInkBrush->Owner();
    // A wobbler moves this brush in world space every frame, so the local offset has to be cleared
    // for the next use.
    brush->SetLocalPosition(Vec3(0));
    brush->SetLocalRotation(glm::identity<Quat>());
    m_fluidInkBrush->SetSprite(m_template->InkBrush());
    m_fluidInkBrush->SetAddSubtract(m_template->InkStrength());
    m_fluidInkBrush->SetScale(m_template->InkScaleMultiplier());
}

void LevelEntHazard::SetupVelocityBrush() {
    const Ref<SceneObject> brush = m_fluidVelocityBrush->Owner();
    // Under the rotator the push turns with the hazard; under the entity itself it keeps its
    // direction while the body spins.
    brush->SetParent(m_template->RotateVelocityBrush() ? m_rotator : Ref<SceneObject>(Owner()), false);
    brush->SetLocalPosition(Vec3(0));
    const bool vertical = m_template->VelocityBrush() == Fluid::VelocityBrushType::TWO_DIRECTIONS_VERTICAL;
    brush->SetLocalEulerAngles({0, 0, vertical ? 90.0f : 0.0f});
    m_fluidVelocityBrush->SetBrushType(m_template->VelocityBrush());
    const float scale = m_finalScale != 0 ? m_finalScale : 1.0f;
    // The strength falls as the hazard grows: a fluid velocity of 30 gives 60 at scale 1 and 15 at
    // scale 4. A scale of zero counts as 1 to avoid the division, and the cast drops the fraction.
    m_fluidVelocityBrush->SetStrength(static_cast<int>(2.0f * m_template->FluidVelocity() / scale));
    m_fluidVelocityBrush->SetScale(m_template->FluidVelocityScaleMultiplier());
}

void LevelEntHazard::SetVelocity(Vec3 velocity) {
    EntityTemplated::SetVelocity(velocity);
    if (m_fluidVelocityBrush) {
        // Sets the brush's world rotation a quarter turn on from the direction of travel, so a
        // direction of -90 degrees gives rotation 0. This replaces the angle that
        // SetupVelocityBrush set.
        const float angle = ExtensionsVector::ToDegrees2D(velocity) + 90;
        m_fluidVelocityBrush->Owner()->SetRotation(Math::FromEuler({0, 0, angle}));
    }
}

void LevelEntHazard::UpdateEntity() {
    if (!m_initialized) return;
    EntityTemplated::UpdateEntity();
    const float dt = Time::Delta();
    m_rotator->Rotate({0, 0, m_rotationSpeed * dt});
    if (m_meshRenderer && m_meshRenderer->Owner()->ActiveSelf())
        m_meshRenderer->Owner()->Rotate(m_rotationSpeed3D * dt);
    m_fluidInkBrush->Owner()->Rotate({0, 0, m_inkRotationSpeed * dt});
    UpdatePrismGlow();

    const bool present = LevelWorld::Player() != nullptr;
    const float height = LevelWorld::PlayerHeight();
    switch (m_template->Behaviour()) {
        case TemplateHazard::BehaviourType::POPPER: UpdatePopper(present, height); break;
        case TemplateHazard::BehaviourType::LASER: UpdateLaser(present, height); break;
        case TemplateHazard::BehaviourType::BEAM: UpdateBeam(); break;
        case TemplateHazard::BehaviourType::SHRINKER: UpdateShrinker(present, height); break;
        case TemplateHazard::BehaviourType::GROWER: UpdateGrower(present, height); break;
        case TemplateHazard::BehaviourType::WOBBLER: UpdateWobbler(); break;
        default: break;
    }
    // A hazard that despawned during this update must stop here: OnDespawn has cleared its clip,
    // and UpdateSound could start the warning clip again on an instance no longer in use.
    if (!IsSpawned()) return;
    UpdateSound();
    DoLevelCulling();
}

// Fits the glow's width to the silhouette of the turning prism, which is widest with corners at
// the sides and narrowest with flat faces there.
void LevelEntHazard::UpdatePrismGlow() {
    const int sides = m_glowPolyScale;
    if (sides < 1 || !m_glowSpriteRenderer || !m_meshRenderer) return;
    const Ref<SpriteRenderer> source = m_template->GlowSpriteRenderer();
    if (!source) return;
    // The narrowest width as a share of the widest, about 0.71 for four sides and 0.87 for six.
    // With six sides the turn is three times the mesh's angle, so 0 and 60 degrees give the full
    // width and 30 degrees gives 0.87 of it.
    const float inner = std::cos(glm::radians(180.0f / sides));
    // A prism repeats every two sides, so the turn counts whole pairs.
    const float turn = glm::radians(m_meshRenderer->Owner()->LocalEulerAngles().y) *
                       static_cast<float>(sides / 2);  // NOLINT(bugprone-integer-division)
    const float width =
        source->Owner()->LocalScale().x * (inner + (1 - inner) * std::min(std::abs(std::cos(turn)), 1.0f));
    ExtensionsTransform::SetLocalScaleX(m_glowSpriteRenderer->Owner(), width);
}

void LevelEntHazard::UpdatePopper(bool present, float playerHeight) {
    if (m_activated) return;
    if (!present) {
        // Without a player to rise toward, the bud shrinks by 5% a frame and does not burst.
        SetUniformScale(Owner()->LocalScale().x * 0.95f);
        return;
    }
    const float target = playerHeight + m_activatePos;
    const float y = Owner()->Position().y;
    // Runs from 0 at the spawn height to 1 at the target. Spawned at 20 with the target at 10, it
    // is 0.5 when the entity has come down to 15. The target follows the player, so a climbing
    // player brings the burst forward.
    m_progress = 1 - (y - target) / (m_startPos - target);
    if (m_progress >= 1) {
        Pop();
        return;
    }
    SetUniformScale(0.3f * m_progress);
    // The body rises from below the screen toward the point where it will pop.
    const float bottom = LevelWorld::CameraPosition().y - 4;
    const float bodyY = bottom + ExtensionsFloat::Clamp(m_progress, 0, 1) * (target - bottom);
    // Only the body and the velocity brush are moved; the entity goes on falling from above. With
    // the bottom at -4 and the target at 10, half progress puts the body at 3. At full progress
    // body and entity meet at the target, so Pop can clear the offset without a visible jump.
    ExtensionsTransform::SetAbsolutePosY(m_rotator, bodyY);
    ExtensionsTransform::SetAbsolutePosY(m_fluidVelocityBrush->Owner(), bodyY);
}

void LevelEntHazard::UpdateLaser(bool present, float playerHeight) {
    if (m_activated) return;
    if (!present) {
        const float x = m_rotator->LocalScale().x;
        // With no player the warning line closes by one unit of width a second, stops at zero, and
        // keeps the sign of its scale.
        const float shrunk = std::max(std::abs(x) - Time::Delta(), 0.0f);
        ExtensionsTransform::SetLocalScaleX(m_rotator, x < 0 ? -shrunk : shrunk);
        return;
    }
    m_activatePos = playerHeight;
    // The warning begins when the laser is 20 above the player and ends in the shot when they are
    // level; 5 above gives 0.75.
    const float progress = 1 - (Owner()->Position().y - m_activatePos) / 20;
    if (progress < 0) {
        m_progress = 0;
        return;
    }
    if (progress >= 1) {
        m_progress = 1;
        Pop();
        return;
    }
    if (progress == 0) return;
    m_progress = progress;
    // m_primed keeps the warning sound to one play per spawn, although this code runs every frame
    // of the approach.
    if (!m_primed) {
        Sound::Play("laserWarning", 0.5f);
        m_primed = true;
    }
    if (m_frontSpriteRenderer) {
        Color colour = m_frontSpriteRenderer->Color();
        colour.a = progress;
        m_frontSpriteRenderer->SetColor(colour);
    }
    ExtensionsTransform::SetLocalScaleX(m_rotator, progress * m_finalScale);
    // The warning line stays at the player's height while the entity itself is still above, so it
    // shows where the shot will fall.
    ExtensionsTransform::SetAbsolutePosY(m_rotator, m_activatePos);
    m_rotator->SetRotation(Math::FromEuler({20, 0, Owner()->Position().x - LevelWorld::CameraPosition().x}));
}

void LevelEntHazard::UpdateBeam() {
    // Turning to face its fall, as every level entity does once it is placed, would lay it level again.
    ExtensionsTransform::SetLocalRotZ(Owner(), m_slant);
    // The phase comes from the shared clock and not from the spawn time, so all beams flash on the
    // same beat.
    const float phase = std::fmod(FixedTime(), BEAM_PERIOD);
    const Ref<SceneObject> poly = m_polyCollider->Owner();
    if (phase > BEAM_FLASH) {
        if (m_activated) {
            m_activated = false;
            SetObjectActive(m_frontSpriteRenderer, false);
        }
        return;
    }
    // The first frame of a flash: the sprite, fire, collider and sound start here, and the return
    // leaves the collider on until the next update. Later frames of the flash switch it off and
    // just fade the sprite.
    if (!m_activated) {
        m_activated = true;
        if (m_frontSpriteRenderer) {
            m_frontSpriteRenderer->Owner()->SetActive(true);
            Color colour = m_frontSpriteRenderer->Color();
            colour.a = 1;
            m_frontSpriteRenderer->SetColor(colour);
        }
        const Ref<SceneObject> self = Owner();
        if (const Ref<ParticleManager> particles = LevelWorld::Particles()) {
            if (const Ref<EntityParticle> fire =
                    particles->Spawn("beamFire", self->Position(), self->Rotation(), self->LocalScale())) {
                fire->Owner()->SetParent(self, true);
            }
        }
        poly->SetActive(true);
        if (const Ref<::Level> level = LevelWorld::Level()) level->PlayBeamSound(self->Position().y);
        return;
    }
    if (m_frontSpriteRenderer) {
        Color colour = m_frontSpriteRenderer->Color();
        // Fades out in a quarter of a second: a phase of 0.1 gives 0.6, and 0.25 or more gives 0.
        // The phase can be negative, because fmod keeps the sign of a time before zero, and then
        // counts as full.
        colour.a = phase < 0 ? 1.0f : 1.0f - std::min(4 * phase, 1.0f);
        m_frontSpriteRenderer->SetColor(colour);
    }
    poly->SetActive(false);
}

void LevelEntHazard::UpdateShrinker(bool present, float playerHeight) {
    if (!present) {
        SetUniformScale(Owner()->LocalScale().x * 0.95f);
        return;
    }
    const float distance = Owner()->Position().y - (playerHeight - 8);
    // The size falls with the height above the player. For a final scale of 1 it is 2.7 at 16
    // above, 0.9 when level and 0 at 8 below.
    SetUniformScale(0.9f * Map(distance, 0, 24, 0, 3 * m_finalScale));
}

void LevelEntHazard::UpdateGrower(bool present, float playerHeight) {
    if (!present) {
        const float x = Owner()->LocalScale().x;
        SetUniformScale(std::max(std::abs(x) - Time::Delta(), 0.0f) * ExtensionsFloat::Sign(x));
        return;
    }
    const float distance = Owner()->Position().y - (playerHeight - 8);
    // The reverse of the shrinker: nothing at 16 above the player, about 0.89 of the final scale
    // when level, and 1.333 times it at 8 below.
    SetUniformScale(Map(distance, 0, 24, 1.333f * m_finalScale, 0));
}

void LevelEntHazard::UpdateWobbler() {
    const float dt = Time::Delta();
    m_lifeTime += dt;
    // Width and height change by up to 10% in opposite directions, so the body is squashed and
    // stretched in turn.
    const float wave = 0.1f * std::sin(5 * m_frequencyMod * m_lifeTime);
    ExtensionsTransform::SetLocalScaleX(m_rotator, 1 + wave);
    ExtensionsTransform::SetLocalScaleY(m_rotator, 1 - wave);
    // Places both brushes one frame of movement ahead of the body, measured against the level's
    // speed.
    const Vec3 lead = Owner()->Position() + dt * (Velocity3() - m_levelSpeed);
    m_fluidInkBrush->Owner()->SetPosition(lead);
    m_fluidVelocityBrush->Owner()->SetPosition(lead);
}

void LevelEntHazard::Pop() {
    // Comes first, because SetupMainSprite below chooses the live sprite by this flag.
    m_activated = true;
    const Ref<SceneObject> self = Owner();
    switch (m_template->Behaviour()) {
        case TemplateHazard::BehaviourType::POPPER:
            m_rotator->SetLocalPosition(Vec3(0));
            m_fluidVelocityBrush->Owner()->SetLocalPosition(Vec3(0));
            SetSortingLayer("PlayerFront");
            // Grows from the small bud to full size in 1.5 seconds, with the spring of the elastic
            // ease. The collider is switched on at once and grows with the entity's scale.
            Tween::Scale(self, {m_finalScale, m_finalScale, 1}, 1.5f).Ease(EaseType::OUT_ELASTIC);
            m_circleCollider->SetActive(true);
            if (m_template->MeshRenderer()) SetObjectActive(m_meshRenderer, true);
            SetupMainSprite();
            SetupGlowSprite();
            break;
        case TemplateHazard::BehaviourType::LASER:
            SetupMainSprite();
            m_polyCollider->Owner()->SetActive(true);
            SetObjectActive(m_fluidInkBrush, true);
            SetObjectActive(m_fluidVelocityBrush, true);
            // The shot lasts a tenth of a second and stands still for that time, as its velocity
            // is cleared next.
            DestroyAfterTime(0.1f);
            SetVelocity(Vec3(0));
            LevelWorld::SpawnParticle("laserFire", m_rotator->Position(), m_rotator->Rotation(),
                                      m_rotator->LocalScale());
            break;
        default: break;
    }
    if (!m_template->SoundFire().empty()) {
        // From size 0.5 to size 5 the first value rises from 0.5 to 1 and the second falls from 2
        // to 0.3.
        Sound::Play(m_template->SoundFire(), Map(m_finalScale, 0.5f, 5, 0.5f, 1), Map(m_finalScale, 0.5f, 5, 2, 0.3f));
    }
    if (!m_soundLoop) return;
    // Ends the warning clip. If the template has no loop clip, the source stays without one and
    // UpdateSound leaves it silent.
    m_soundLoop->Stop();
    m_soundLoop->SetClip(nullptr);
    if (const Ref<AudioClip> loop = m_template->SoundLoopClip()) {
        m_soundLoop->SetClip(loop);
        m_soundLoop->SetVolume(0);
        m_soundLoop->Play();
    }
}

void LevelEntHazard::DestroyAfterTime(float delay) { Scheduler::Run(CoDestroyAfterTime(this, m_spawnCount, delay)); }

// Takes its arguments by value, because they must outlive the caller while the sequence waits.
Sequence LevelEntHazard::CoDestroyAfterTime(Ref<LevelEntHazard> hazard, int spawn, float delay) {
    co_await Seconds(delay);
    // Only the use it was started for: a later spawn of this instance is somebody else's.
    if (hazard && hazard->m_spawnCount == spawn && hazard->IsSpawned()) hazard->Despawn();
    co_await NextFrame();
}

void LevelEntHazard::UpdateSound() {
    if (!m_soundLoop) return;
    const float volume = LevelWorld::SoundVolume();
    if (m_template->SoundPreLoopClip() && !m_activated) {
        if (m_progress > 0) {
            // Volume and pitch rise with the progress, up to 0.2 and 0.5. An empty source gets the
            // warning clip and starts it, and is first adjusted on the next frame.
            if (m_soundLoop->Clip()) {
                m_soundLoop->SetVolume(Map(m_progress, 0, 1, 0, 0.2f) * volume);
                m_soundLoop->SetPitch(Map(m_progress, 0, 1, 0.1f, 0.5f));
            } else {
                m_soundLoop->SetClip(m_template->SoundPreLoopClip());
                m_soundLoop->Play();
            }
        }
    } else if (m_soundLoop->Clip() && m_activated) {
        const float scale = Owner()->LocalScale().x;
        const float d = LevelWorld::CameraPosition().y - Owner()->Position().y;
        const float range = scale + 10;
        // Out of earshot, which reaches 10 units plus the hazard's scale, the loop fades by 5% a
        // frame instead of being cut off.
        if (std::abs(d) >= range) {
            m_soundLoop->SetVolume(m_soundLoop->Volume() * 0.95f);
        } else if (LevelWorld::Player()) {
            const float a = Map(std::abs(d), 0, range, 0.5f, 0);
            const float b = Map(scale, 0.5f, 8, 0.8f, 2);
            // Squaring the distance term makes the sound drop quickly. At the camera's height a
            // hazard of scale 0.5 gets 0.25 times 0.8, so 0.2, before the template's and the
            // global volume.
            m_soundLoop->SetVolume(a * a * b * m_template->Volume() * volume);
            const float c = Map(scale, 0.5f, 8, 1, 0);
            const float doppler = m_template->Doppler();
            // A hazard above the camera sounds higher and one below it lower, as if it were
            // rushing past. Size sets the base: a scale of 0.5 gives 1.4 and a scale of 8 gives
            // 0.6. The clamp keeps the result above zero.
            const float pitch =
                Map(d, -scale, scale, 1 + doppler, 1 - doppler) * Map(c * c, 0, 1, 0.6f, 1.4f) * m_template->Pitch();
            m_soundLoop->SetPitch(ExtensionsFloat::Clamp(pitch, 0.01f, 1.4f));
        } else {
            // With the player gone, volume and pitch sink slowly together, so the sound winds
            // down.
            m_soundLoop->SetVolume(m_soundLoop->Volume() * 0.992f);
            m_soundLoop->SetPitch(m_soundLoop->Pitch() * 0.998f);
        }
    }
    // Comes last so that it overrides the volume set above: while time stands still the loop is
    // silent.
    if (Time::Delta() <= 0) m_soundLoop->SetVolume(0);
}
