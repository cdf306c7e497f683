#pragma once

#include <optional>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Easing.h"
#include "foundation/camera/CameraNudge.h"
#include "foundation/camera/Shake.h"
#include "game/camera/ICameraTrackable.h"

class Camera;
class MeshRenderer;
class ParticleFluidFollow;
class ParticleSystem;
class ScreenShot;

/// The one camera rig of the game, made from the template "gameCamera". It sizes the world to the screen so that at
/// least 9 by 16 units always show, follows one target with damping that does not depend on the frame rate, locks an
/// axis for the home's sideways and the run's upward scrolling, eases to a new target, shakes, nudges and zooms. It
/// scrolls the background, moves the stars with its motion, carries a live event's effect, hums while the aquarium
/// slides past, and owns the capture camera that takes the game's photos.
///
/// The world lies in the x-y plane and the camera looks along +z from a negative z, at `GetCameraDistance`.
class GameCamera : public Component {
public:
    static constexpr float STANDARD_WORLD_WIDTH = 9.0f;
    static constexpr float STANDARD_WORLD_HEIGHT = 16.0f;
    static constexpr float STANDARD_ASPECT = 0.5625f;

    void Describe(Fields& fields) override;

    /// Sets everything up for a screen of this many pixels; again after a resolution or orientation change.
    void Init(int screenWidth, int screenHeight);
    /// Once a frame, late, after the entities and the states have moved.
    void UpdateCamera();
    /// Draws the scrolling background only on tiers that can afford it.
    void QualityUpdate();

    // Following.
    /// A null target only stops following. With no seconds and no soft ease the rig jumps to the target at once.
    void SetTarget(Ref<ICameraTrackable> target, float offset = 0, float seconds = 0, bool softEase = false);
    /// Only when that is the current target.
    void ReleaseTarget(const ICameraTrackable* target);
    void JumpToTargetImmediately();
    void SetTargetOffset(float offset, bool softEase);
    void UpdateCameraOffset(Vec2 offset) { m_offset = offset; }
    /// Follows x alone, holding y at the value given or where it is now. Nothing unlocks an axis again.
    void SetScrollLockHorizontal(std::optional<float> y = {});
    float GetScrollLockHorizontal() const { return m_scrollLockOffset.y; }
    /// Follows y alone, holding x at the value given or where it is now.
    void SetScrollLockVertical(std::optional<float> x = {});
    float GetScrollLockVertical() const { return m_scrollLockOffset.x; }
    /// Ends one frame after the rig has reached its goal.
    Sequence WaitForMoveToTarget();
    /// The fraction of the distance that a frame at 60 Hz keeps.
    void SetCameraDamp(float damp) { m_cameraDamp = damp; }
    void ResetCameraDamp() { m_cameraDamp = m_defaultCameraDamp; }

    // Effects.
    void DoCameraShake(float magnitude, float period, float time, Shake::ShakeFade fade = Shake::ShakeFade::LINEAR,
                       Shake::ShakeMovement movement = Shake::ShakeMovement::COS);
    CameraNudge& Nudge() { return m_nudge; }
    /// Divides the field of view. With a duration, tweens from the present zoom in scaled time.
    void SetZoomMultiplier(float zoom, float duration = 0, EaseType ease = EaseType::LINEAR);
    void SetZoom(float zoom) { m_zoomMultiplier = zoom; }
    void SetRandomFluidEffects(bool on);
    void EnableTwinkles(bool on);
    /// The prize machine's side walls. Off, they forget their column.
    void EnableWalls(bool on);
    /// While the walls are on, they stand either side of the machine's column at this world x, even while the view is
    /// still on its way there, so that they never sweep across the machine.
    void SetWallsColumn(float x) { m_wallsColumn = x; }
    /// Replaces the live event's effect; null takes it away.
    void SetEventParticles(Ref<SceneObject> particleTemplate);
    /// The live event's effect that the camera carries, or null.
    Ref<SceneObject> EventParticles() const { return m_eventParticle; }
    void UpdateShapeScaleToEventParticles();

    // Queries.
    Vec2 Position() const;
    Vec2 ScrollOffset() const { return m_scrollOffset; }
    /// World units moved in the last update.
    Vec2 Velocity() const { return m_velocity; }
    Ref<ICameraTrackable> Target() const { return m_target; }
    bool IsOnTarget() const { return m_isOnTarget; }
    Ref<::Camera> GetCamera() const { return m_camera; }
    Ref<::ScreenShot> ScreenCapture() const { return m_screenCapture; }
    Ref<SceneObject> FrenzyEffect() const { return m_frenzyEffect; }
    Ref<SceneObject> MultiplierEffect() const { return m_multiplierEffect; }
    Vec2 GetPlayArea() const { return m_playSize; }
    Vec2 GetWorldSize() const { return m_cameraWorldSize; }
    float GetAspect() const { return m_aspect; }
    float GetFOV() const;
    float GetCameraDistance() const;
    bool IsWideAspect() const { return m_aspect > STANDARD_ASPECT; }
    bool IsTallAspect() const { return m_aspect < STANDARD_ASPECT; }
    float GetAspectRatioToStandard() const { return m_aspect / STANDARD_ASPECT; }
    Rect GetScreenBounds() const;
    float GetWorldTop() const { return Position().y + m_cameraWorldSize.y * 0.5f; }
    Vec2 GetWorldPosFromScreen(Vec2 screen) const;
    Vec2 GetWorldPosFromScreenRelative(Vec2 screenDelta) const { return screenDelta * m_mouseToWorld; }
    /// Generous on purpose: the whole world width either side counts, so things are made a little before they show.
    bool IsOnScreen(float x, float extents) const;

    /// To the world's origin.
    void Reset();
    /// Kept for callers that shift the world; the camera needs nothing from them.
    void ShiftPosition(Vec2 /*amount*/) {}

protected:
    void OnDestroyed() override;

private:
    void InitAspectAndZoom(int width, int height);
    void InitBackgroundScale();
    void FitPowerRims();
    void MakeScreenCapture();
    void FollowTarget(Vec2 goal);
    void PlaceWalls();
    void UpdateSlideSound();
    void SetRandomParticlesPlaying(bool playing);

    Ref<::Camera> m_camera;
    Ref<MeshRenderer> m_bgRenderer;
    Ref<ParticleSystem> m_stars;
    Ref<SceneObject> m_walls;
    std::optional<float> m_wallsColumn;
    Ref<SceneObject> m_multiplierEffect;
    Ref<SceneObject> m_frenzyEffect;
    Vec2 m_scrollOffset;
    Vec2 m_transitionStartPos;
    Ref<ICameraTrackable> m_target;
    Vec2 m_offset;
    Vec2 m_velocity;
    float m_defaultCameraDamp = 0.8f;
    float m_cameraDamp = 0.8f;
    float m_transitionTimer = 0;  ///< Scaled seconds.
    float m_transitionTime = 0;
    bool m_softEase = false;
    float m_zoomMultiplier = 1;
    float m_fieldOfView = 1;  ///< Degrees, vertical, before the zoom.
    float m_slideIntensity = 0;
    Ref<ParticleFluidFollow> m_twinkles;  ///< Drift with the water.
    Vec2 m_playSize{STANDARD_WORLD_WIDTH, STANDARD_WORLD_HEIGHT};
    Vec2 m_cameraWorldSize{STANDARD_WORLD_WIDTH, STANDARD_WORLD_HEIGHT};
    Shake m_shake;
    CameraNudge m_nudge;
    SoundHandle m_slideLoop;
    Ref<SceneObject> m_eventParticle;
    Ref<SceneObject> m_eventParticleSource;
    Ref<::ScreenShot> m_screenCapture;
    Vec2 m_scrollLock{1, 1};
    Vec2 m_scrollLockOffset;
    bool m_isOnTarget = false;
    Vec2 m_inverseResolution{1, 1};
    Vec2 m_mouseToWorld{1, 1};  ///< World units per pixel.
    float m_aspect = STANDARD_ASPECT;
};
