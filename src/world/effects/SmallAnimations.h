#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

// Small behaviours that designers put on objects to make them move. Each runs on its own object every frame while that
// is active. Angles are degrees and times seconds; "dt" is the frame's scaled time unless said otherwise.

class SpriteRenderer;
class ScrollView;
class UIButtonBase;
class UIShopItem;

/// Every so often, one light at random changes between on and off.
class FlashingLights : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Update() override;

private:
    std::vector<Ref<SpriteRenderer>> m_lights;
    float m_timer = 0;
};

/// Bobs up and down and rocks from side to side, from the pose it had when it began.
class AnimationBounceWobble : public Component {
public:
    void Describe(Fields& fields) override;
    /// Stops both tweens and puts back the rotation it had before it began.
    void CancelAnimation();

    float heightMovement = 0;
    float heightTime = 1;
    float rotateAmountMin = 0;
    float rotateAmountMax = 0;
    float rotateTime = 1;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Vec3 m_startPos{0};
    Quat m_startRotation = glm::identity<Quat>();
    bool m_started = false;
    Tween m_height, m_rotate;
};

/// Moves an item between two local positions: a hover back and forth, or a single swipe and a rest.
class AnimationMove : public Component {
public:
    enum class MoveSyle { SHAWING, HOVER };

    void Describe(Fields& fields) override;
    void Init();

    Ref<SceneObject> m_itemToAnimate;
    Vec3 m_fromPosition{0}, m_toPosition{0};
    float m_delayBetweenRepeat = 0;
    float m_progress = 0;
    MoveSyle m_moveStyle = MoveSyle::SHAWING;

protected:
    void OnEnabled() override { Init(); }
    void OnDisabled() override { Init(); }
    void Update() override;
};

/// Scales an item along a curve, then rests for the delay.
class AnimationPulse : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<SceneObject> m_itemToAnimate;
    float m_fromScaleSize = 1, m_toScaleSize = 1;
    float m_delayBetweenRepeat = 0;
    Curve m_AnimationCurve;
    float m_progress = 0;

protected:
    void OnEnabled() override { m_progress = -0.5f; }
    void Update() override;
};

/// Turns about the world z axis in real time, so it keeps turning through pause and slow motion.
class AnimationRotate : public Component {
public:
    void Describe(Fields& fields) override;

    float m_speed = 0;

protected:
    void OnCreated() override { m_trans = Owner(); }
    void Update() override;

private:
    float m_rot = 0;
    Ref<SceneObject> m_trans;
};

/// Swings an item between two local rotations, once per delay.
class AnimationRotateNew : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { m_progress = 0; }

    Ref<SceneObject> m_itemToAnimate;
    Vec3 m_fromRotation{0}, m_toRotation{0};
    float m_delayBetweenRepeat = 0;
    float m_progress = 0;

protected:
    void OnEnabled() override { Init(); }
    void OnDisabled() override { Init(); }
    void Update() override;
};

/// Spins steadily and flickers its size by a random amount each frame.
class BasicAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    Vec3 m_position{0};
    Vec3 m_rotation{0};  ///< Degrees a second about each axis.
    Vec3 m_scale{0};
    float m_noise = 0;

protected:
    void OnStart() override { m_originalScale = Owner()->LocalScale(); }
    void Update() override;

private:
    Vec3 m_originalScale{1};
};

/// Slides up (or down) from a start height to an end height along a curve, over and over, while enabled.
class NotificationAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    Curve m_curve;
    float yStartPos = 0, yEndPos = 0;
    float time = 1;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Tween m_tween;
};

/// Jitters sideways and spins erratically about its own z axis.
class Rotator : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override { m_originalPos = Owner()->LocalPosition(); }
    void Update() override;

private:
    Vec3 m_originalPos{0};
};

/// Turns steadily about its own axes.
class SimpleRotation : public Component {
public:
    void Describe(Fields& fields) override;

    Vec3 m_speeds{0};  ///< Degrees a second about x, y and z.

protected:
    void Update() override;
};

/// Lets a drag that starts on a shop item or a calendar entry scroll the list it is in, and keeps the item's purchase
/// button from firing once the finger has really moved.
class ScrollRectPass : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    bool IsDragging() const { return m_isDragging; }

    static constexpr float DRAG_THRESHOLD = 10;

private:
    /// The scroll views to pass the drag to: the lists it sits in.
    std::vector<Ref<ScrollView>> ScrollViews() const;
    /// The button held while the finger travels: the one given, or else the shop item's purchase button.
    Ref<UIButtonBase> HeldButton() const;

    bool m_isDragging = false;
    Ref<UIButtonBase> m_sourceButtonButton;
    Vec2 m_startPos{0};
    Ref<UIShopItem> m_shopItem;
};

/// Marks a star of a constellation, which finds its stars among its children and draws each one's sprite.
class ConstellationStar : public Component {};

/// The art and colours of one look of the event calendar.
class CalendarArtPalette : public Asset {
public:
    struct Palette {
        void Describe(Fields& fields);

        std::string m_artName, m_tileArtName;
        Color m_backingColor{1, 0, 1, 1};
        Color m_headerColor{1, 0, 1, 1};
        Color m_headerTileColor{1, 0, 1, 1};
        Color m_headerFontOutlineColor{1, 0, 1, 1};
        Color m_buttonColor{1, 0, 1, 1};
    };

    void Describe(Fields& fields) override;

    std::vector<Palette> palettes;
};
