/*
 * Moves a rig after a tracked target and derives from the screen's shape how much of the world
 * shows. Init comes first, because the background, the rims and the bounds queries read the world
 * size it computes. UpdateCamera then builds a goal from target, offset and scroll lock;
 * FollowTarget damps the rig towards it and leaves the movement in m_velocity, which drives the
 * stars, twinkles and slide sound. Shake and nudge are written to the camera's own object instead.
 * Most setters only store values for the next update, but a jump moves the rig at once.
 */
#include "game/camera/GameCamera.h"

#include "world/effects/ParticleFluidFollow.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/camera/CameraUtils.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/ScreenShot.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "ui/audio/Sound.h"
#include "world/effects/ParticleFluidFollow.h"

REGISTER_TYPE(GameCamera);

namespace {

// False also when there is no state machine, so the slide sound stays off then.
bool InHome() {
    const Ref<GameStateMachine> states = Game::State();
    return states && states->CurrentStateID() == "HOME";
}

}  // namespace

void GameCamera::Describe(Fields& fields) {
    // The camera is required because the code below uses it without a null check; the other
    // references here are tested before use.
    fields.Required("m_camera", m_camera);
    fields("m_bgRenderer", m_bgRenderer);
    fields("m_stars", m_stars);
    fields("m_walls", m_walls);
    fields("m_multiplierEffect", m_multiplierEffect);
    fields("m_frenzyEffect", m_frenzyEffect);
    fields("m_defaultCameraDamp", m_defaultCameraDamp);
    fields("m_twinkles", m_twinkles);
}

// The order matters: InitAspectAndZoom sets the world size that the next two calls read. A
// repeated call also restores the default damping and switches walls and power rims off, but keeps
// the target, offset and scroll lock.
void GameCamera::Init(int screenWidth, int screenHeight) {
    InitAspectAndZoom(screenWidth, screenHeight);
    InitBackgroundScale();
    FitPowerRims();
    m_cameraDamp = m_defaultCameraDamp;
    m_velocity = {};
    if (m_twinkles) m_twinkles->OnAllocate();
    if (m_walls) m_walls->SetActive(false);
    // The capture camera and its textures are made once: the score card and the photos hold on to them, and a
    // resolution change leaves the capture size as it is.
    if (!m_screenCapture) MakeScreenCapture();
    QualityUpdate();
    if (m_frenzyEffect) m_frenzyEffect->SetActive(false);
    if (m_multiplierEffect) m_multiplierEffect->SetActive(false);
    // A live event's effect survives a repeated Init, so its emitters are fitted to the new screen
    // shape here.
    UpdateShapeScaleToEventParticles();
}

void GameCamera::InitAspectAndZoom(int width, int height) {
    // At least one pixel each way, so that none of the divisions below is by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    m_inverseResolution = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
    m_aspect = static_cast<float>(width) / static_cast<float>(height);
    // One side of the standard 9 by 16 is held and the other grows. 1080 by 2400 pixels has aspect
    // 0.45 and shows 9 by 20 units; 1536 by 2048 has 0.75 and shows 12 by 16.
    if (m_aspect == STANDARD_ASPECT) {
        m_cameraWorldSize = {STANDARD_WORLD_WIDTH, STANDARD_WORLD_HEIGHT};
    } else if (m_aspect < STANDARD_ASPECT) {
        m_cameraWorldSize = {STANDARD_WORLD_WIDTH, STANDARD_WORLD_WIDTH / m_aspect};
    } else {
        m_cameraWorldSize = {STANDARD_WORLD_HEIGHT * m_aspect, STANDARD_WORLD_HEIGHT};
    }
    // The angle is stored without the zoom, so that UpdateCamera can divide it afresh each time
    // and zooms never accumulate.
    m_fieldOfView = CameraUtils::GetVerticalFovInDegrees(GetCameraDistance(), m_cameraWorldSize.y);
    m_camera->SetFieldOfView(m_fieldOfView / m_zoomMultiplier);
    // The play area keeps the standard width on wide screens, where only the view widens; on tall
    // ones it takes the full height.
    m_playSize = {STANDARD_WORLD_WIDTH, m_cameraWorldSize.y};
    m_mouseToWorld = {m_cameraWorldSize.x / static_cast<float>(width),
                      m_cameraWorldSize.y / static_cast<float>(height)};
    Logging::LogIfDebug("AutoRes Camera: Res {} {}", width, height);
    Logging::LogIfDebug("AutoRes Camera: res pixels to world {}", 1.0f / m_mouseToWorld.x);
}

void GameCamera::InitBackgroundScale() {
    if (!m_bgRenderer) return;
    const Ref<SceneObject> quad = m_bgRenderer->Owner();
    // The background is drawn for a tall screen; on a wide one it is turned on its side.
    if (m_cameraWorldSize.x > m_cameraWorldSize.y) {
        // The sides are swapped because after the quarter turn the quad's own y axis lies along
        // the world's x.
        quad->SetLocalScale(Vec3(m_cameraWorldSize.y, m_cameraWorldSize.x, 0) * 4.0f);
        quad->SetLocalEulerAngles({0, 0, -90});
    } else {
        quad->SetLocalScale(Vec3(m_cameraWorldSize.x, m_cameraWorldSize.y, 0) * 4.0f);
        quad->SetLocalEulerAngles({0, 0, 0});
    }
}

void GameCamera::FitPowerRims() {
    // The powerups' rims go round the whole window, whatever its shape, just beyond each of its edges; they
    // stand a little behind the view's plane, where the view is wider.
    const float distance = GetCameraDistance();
    for (const Ref<SceneObject>& effect : {m_frenzyEffect, m_multiplierEffect}) {
        const Ref<SpriteRenderer> rim = effect ? effect->GetComponent<SpriteRenderer>() : nullptr;
        if (!rim || distance <= 0.0f) continue;
        // The visible size grows in proportion to depth. With the camera 10 units away and a rim 1
        // unit behind the plane, the factor is 1.1, and 0.2 units are then added to each dimension
        // to push the rim past the edges.
        rim->SetSize(m_cameraWorldSize * ((distance + effect->LocalPosition().z) / distance) + Vec2(0.2f));
    }
}

void GameCamera::MakeScreenCapture() {
    const Ref<SceneObject> holder = SceneObject::Create("screenCap", Owner());
    // The pose is copied once. Later shake and nudge offsets are written to the camera's own
    // object, not to this holder.
    holder->SetLocalPosition(m_camera->Owner()->LocalPosition());
    holder->SetLocalRotation(m_camera->Owner()->LocalRotation());
    m_screenCapture = holder->AddComponent<ScreenShot>();
    m_screenCapture->Init(m_camera);
}

void GameCamera::QualityUpdate() {
    if (m_bgRenderer) m_bgRenderer->SetEnabled(Game::Quality().ShouldEnableBackground());
}

void GameCamera::UpdateCamera() {
    if (m_target) {
        // The lock is a mask of ones and zeros, and its offset fills the masked axis. With the
        // target at (3, 5), no offset and y held at 2, the goal is (3, 2).
        Vec2 goal = (m_target->Position() + m_offset) * m_scrollLock + m_scrollLockOffset;
        FollowTarget(goal);
    }
    // Shake and nudge run on unscaled time, so they go on while the game is slowed or paused.
    m_shake.UpdateShake(Time::UnscaledDelta());
    m_nudge.UpdateNudge(Time::UnscaledDelta());
    const Vec2 jolt = m_shake.Offset() + m_nudge.Offset();
    // Replaces the camera's local x and y instead of adding to them, so jolts do not pile up, and
    // Position, which reads the rig, stays free of them.
    m_camera->Owner()->SetLocalPosition({jolt, m_camera->Owner()->LocalPosition().z});
    m_camera->SetFieldOfView(m_fieldOfView / m_zoomMultiplier);
    // After FollowTarget, because the walls are placed relative to the rig's new position.
    PlaceWalls();
    UpdateSlideSound();
}

// Damps the rig towards the goal, or during a transition towards a point sliding from the start
// position to the goal. The goal is read anew each update, so a moving target is still met at the
// end.
void GameCamera::FollowTarget(Vec2 goal) {
    Vec2 aim = goal;
    if (m_transitionTimer > 0) {
        float t = 1 - m_transitionTimer / m_transitionTime;
        if (m_softEase) t = Easing::Evaluate(EaseType::IN_OUT_EXPO, Math::Clamp01(t));
        aim = m_transitionStartPos + (goal - m_transitionStartPos) * Math::Clamp01(t);
        m_transitionTimer -= Time::Delta();
    }
    const Vec2 from = Position();
    // Raising the damping to the frame's length in sixtieths of a second makes the result
    // independent of frame rate. With 0.8, a 60 Hz frame covers 20% of the way and a 30 Hz frame
    // 36%, the same as two of the shorter ones.
    const Vec2 to = from + (aim - from) * (1 - std::pow(m_cameraDamp, Time::Delta() * 60));
    m_scrollOffset = to;
    m_velocity = to - from;
    const Vec2 left = goal - from;
    // Compares squared lengths, so the rig counts as arrived within about 0.32 units. It measures
    // to the real goal, not the sliding aim, and from the position before this move.
    if (glm::dot(left, left) < 0.1f) m_isOnTarget = true;
    Owner()->SetPosition({to, 0});
    if (m_bgRenderer && m_bgRenderer->Enabled()) {
        const bool turned = m_cameraWorldSize.x > m_cameraWorldSize.y;
        // On a turned background the texture axes are swapped as well, so that it still scrolls
        // along the rig's movement.
        m_bgRenderer->OwnMaterial()->SetTextureOffset(turned ? Vec2(to.y, to.x) / 320.0f : to / 64.0f);
    }
    if (m_stars) m_stars->Owner()->SetLocalPosition({m_velocity * 100.0f, 0});
    if (m_twinkles) m_twinkles->Owner()->SetLocalPosition({m_velocity * 50.0f, 0});
}

// Starts a loop once the sideways movement exceeds 0.1 units per update, then shapes its volume
// and pitch from a decaying peak. The loop is not stopped when the sliding ends, only faded;
// leaving the home stops it.
void GameCamera::UpdateSlideSound() {
    if (!InHome()) {
        if (m_slideLoop) m_slideLoop.Stop();
        m_slideLoop = {};
        return;
    }
    const float sideways = std::abs(m_velocity.x);
    if (m_slideLoop) {
        // A faster slide raises the level at once, while a slower one lets it fall by 15% per
        // update, which smooths the sound. A level of 0.505 gives a heard value of 0.5 and thus a
        // pitch of 0.5.
        m_slideIntensity = std::max(m_slideIntensity, sideways);
        const float heard = Math::InverseLerp(0.01f, 1.0f, m_slideIntensity);
        m_slideLoop.SetVolume(heard * Game::Instance()->GetCurrentSoundVolume());
        m_slideLoop.SetPitch(Math::Lerp(0.2f, 0.8f, heard));
        m_slideIntensity *= 0.85f;
    } else if (sideways > 0.1f) {
        m_slideIntensity = 0;
        m_slideLoop = Sound::PlayAndRemember("aquariumMovement", 0);
    }
}

// Stores what FollowTarget needs. With seconds the rig eases from where it is now; with none but a
// soft ease it neither jumps nor slides its aim, and damping alone brings it over.
void GameCamera::SetTarget(Ref<ICameraTrackable> target, float offset, float seconds, bool softEase) {
    m_target = target;
    if (!target) return;
    m_offset = {0, offset};
    m_transitionTimer = m_transitionTime = seconds;
    m_softEase = softEase;
    m_isOnTarget = false;
    if (seconds != 0) {
        m_transitionStartPos = Position();
    } else if (!softEase) {
        const Vec2 at = target->Position() + m_offset;
        Owner()->SetPosition({at, 0});
        m_scrollOffset = at;
        m_isOnTarget = true;
    }
}

void GameCamera::ReleaseTarget(const ICameraTrackable* target) {
    // The identity test keeps a former target, released late, from dropping the one that has since
    // replaced it.
    if (target && m_target.Get() == target) m_target = nullptr;
}

// Goes through SetTarget with zero seconds, which also ends a running transition. Without a target
// nothing moves.
void GameCamera::JumpToTargetImmediately() { SetTarget(m_target, m_offset.y, 0, false); }

void GameCamera::SetTargetOffset(float offset, bool softEase) {
    m_offset.y = offset;
    m_softEase = softEase;
    m_isOnTarget = false;
}

void GameCamera::SetScrollLockHorizontal(std::optional<float> y) {
    m_scrollLock = {1, 0};
    // Without a value, y is held at the rig's present height, so the lock itself causes no
    // vertical movement.
    m_scrollLockOffset = {0, y.value_or(Position().y)};
    m_isOnTarget = false;
}

void GameCamera::SetScrollLockVertical(std::optional<float> x) {
    m_scrollLock = {0, 1};
    m_scrollLockOffset = {x.value_or(Position().x), 0};
}

// Needs a target and running updates, since it is FollowTarget that raises the flag. Clearing it
// first makes an earlier arrival not count.
Sequence GameCamera::WaitForMoveToTarget() {
    m_isOnTarget = false;
    while (!m_isOnTarget) co_await NextFrame();
    co_await NextFrame();
}

void GameCamera::DoCameraShake(float magnitude, float period, float time, Shake::ShakeFade fade,
                               Shake::ShakeMovement movement) {
    m_shake.StartShake(magnitude, period, time, fade, movement);
}

// The multiplier divides the field of view, so it must not be zero: at 2, a 60 degree view becomes
// 30. Either way the camera itself changes in the next UpdateCamera.
void GameCamera::SetZoomMultiplier(float zoom, float duration, EaseType ease) {
    if (duration == 0) {
        m_zoomMultiplier = zoom;
        return;
    }
    // Drops earlier tweens on the rig, so that two zooms do not write the multiplier against each
    // other.
    Tween::CancelAll(Owner());
    Tween::Value(Owner(), m_zoomMultiplier, zoom, duration, {this, &GameCamera::SetZoom}).Ease(ease);
}

void GameCamera::SetRandomFluidEffects(bool on) { SetRandomParticlesPlaying(on); }

void GameCamera::SetRandomParticlesPlaying(bool playing) {
    // Either system may be missing, hence the null test inside the loop.
    for (const Ref<ParticleSystem>& system : {m_stars, m_twinkles ? m_twinkles->Particle() : nullptr}) {
        if (!system) continue;
        if (playing)
            system->Play(true);
        else
            system->Stop(true);
    }
}

void GameCamera::EnableTwinkles(bool on) {
    if (m_twinkles) m_twinkles->Owner()->SetActive(on);
}

void GameCamera::EnableWalls(bool on) {
    if (!m_walls) return;
    m_walls->SetActive(on);
    if (on) return;
    m_wallsColumn.reset();
    // Back to the rig's centre, so walls switched on again without a column start in the middle of
    // the view.
    m_walls->SetLocalPosition({0, 0, m_walls->LocalPosition().z});
}

void GameCamera::PlaceWalls() {
    if (!m_walls || !m_walls->ActiveSelf() || !m_wallsColumn) return;
    // Subtracting the rig's position cancels its movement: with the column at 20 and the rig at
    // 18, local x is 2.
    m_walls->SetLocalPosition({*m_wallsColumn - Position().x, 0, m_walls->LocalPosition().z});
}

// Removes the running effect before making the new one. A template whose copy has no particle
// system on its root is logged and the copy destroyed, leaving no effect.
void GameCamera::SetEventParticles(Ref<SceneObject> particleTemplate) {
    if (m_eventParticle) {
        if (const Ref<ParticleSystem> running = m_eventParticle->GetComponent<ParticleSystem>()) running->Stop(true);
        DestroyImmediate(m_eventParticle);
    }
    m_eventParticle = nullptr;
    // The template is kept because later resizes take their base widths from it.
    m_eventParticleSource = particleTemplate;
    if (!particleTemplate) return;
    const Ref<SceneObject> made = Instantiate(particleTemplate);
    if (!made || !made->GetComponent<ParticleSystem>()) {
        Logging::LogError("Missing cam particle: {}", particleTemplate->Name());
        if (made) DestroyImmediate(made);
        return;
    }
    m_eventParticle = made;
    UpdateShapeScaleToEventParticles();
    made->SetParent(Owner(), false);
    // The template's position serves as the effect's offset from the rig.
    made->SetLocalPosition(particleTemplate->Position());
    made->GetComponent<ParticleSystem>()->Play(true);
}

// Widens the emitters in proportion to the screen's aspect. Sizes are read from the template, not
// the copy, so repeated calls do not compound. At aspect 0.75 the factor is 1.333, so a shape 9
// wide becomes 12; its height stays.
void GameCamera::UpdateShapeScaleToEventParticles() {
    if (!m_eventParticle || !m_eventParticleSource) return;
    const auto sources = m_eventParticleSource->GetComponentsInChildren<ParticleSystem>(true);
    const auto copies = m_eventParticle->GetComponentsInChildren<ParticleSystem>(true);
    const float widen =
        static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1)) / STANDARD_ASPECT;
    // Template and copy are paired by index, which relies on both listing their children in the
    // same order; the smaller count bounds the loop.
    for (size_t i = 0; i < std::min(sources.size(), copies.size()); ++i) {
        const Vec2 source = sources[i]->Emitter().shapeScale;
        copies[i]->Emitter().shapeScale = {widen * source.x, source.y};
    }
}

Vec2 GameCamera::Position() const { return Owner()->Position2D(); }

float GameCamera::GetFOV() const { return m_camera->FieldOfView(); }

// Positive, because the camera stands at a negative z and looks towards the plane at zero.
float GameCamera::GetCameraDistance() const { return -m_camera->Owner()->LocalPosition().z; }

// The rectangle starts at the lower left corner and ignores zoom and shake. At the origin with a 9
// by 16 world it is (-4.5, -8, 9, 16).
Rect GameCamera::GetScreenBounds() const {
    const Vec2 min = Position() - m_cameraWorldSize * 0.5f;
    return {min.x, min.y, m_cameraWorldSize.x, m_cameraWorldSize.y};
}

Vec2 GameCamera::GetWorldPosFromScreen(Vec2 screen) const {
    // The depth from the camera to the plane z = 0, so the returned point lies in the world's
    // plane.
    const float depth = -m_camera->Owner()->Position().z;
    return Vec2(m_camera->ScreenToWorldPoint({screen, depth}));
}

bool GameCamera::IsOnScreen(float x, float extents) const {
    return std::abs(Position().x - x) + extents < m_cameraWorldSize.x;
}

void GameCamera::Reset() {
    Owner()->SetPosition({0, 0, 0});
    m_scrollOffset = {};
}

void GameCamera::OnDestroyed() {
    // The loop is otherwise stopped only from UpdateCamera, which no longer runs for a destroyed
    // rig.
    if (m_slideLoop) m_slideLoop.Stop();
}
