#pragma once

#include <optional>
#include <vector>

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "home/AquariumEventType.h"
#include "world/faces/IFaced.h"

class AquariumSkin;
class GameStateHome;
class CharacterDisposition;
class CharacterEyeTemplate;
class CharacterFace;
class ClamExpression;
class EntityParticle;
class ParticleSystem;
class SortingGroup;
class SpriteRenderer;
class WorldLabel;

/// What the two characters of the home aquarium, the prize clam and Hermee the mailbox hermit, have in common: a body
/// that hops, squashes and tilts, a procedural face with one eyebrow set per expression, naps and wake-ups at random,
/// a breathing sleep, and labels that the skin recolours. Each tells the shared steps at construction which of its own
/// states are the animating and sleeping ones. Every sequence runs on the game root, so it goes on while it is off.
class AquariumCharacter : public Component, public IAquariumTappable, public IFaced {
public:
    void Describe(Fields& fields) override;

    // The face.
    float GetFacing() override { return 90; }
    Vec2 GetPosition() override;
    Ref<SceneObject> GetGameObj() override { return Owner(); }
    void SetLookTarget(Ref<SceneObject> target, std::optional<float> time = {},
                       std::optional<CharacterDisposition::ExpressionType> type = {}) override;
    void SetLookTarget(Vec2 point, std::optional<float> time = {},
                       std::optional<CharacterDisposition::ExpressionType> type = {}) override;
    /// Looks at a tap for half a second.
    void OnAquariumEvent(AquariumEventType event, Vec2 point);

    /// Draws the character over the home screen ("FrontOfUI"), or back among the aquarium's front.
    void BringToFront(bool front);
    void SetSkin(const AquariumSkin* skin);
    /// A quick squash that springs back.
    void Wobble();
    int CurrentExpressionIndex() const { return m_currentExpression; }
    bool AllowsRandomNaps() const { return m_allowRandomNaps; }
    Ref<SceneObject> Body() const { return m_body; }
    bool IsHopping() const { return m_jumpAnimation.IsRunning(); }

protected:
    /// The states and expressions that the shared steps set, in the subclass's own numbering; both call their awake
    /// state and their default expression 0.
    struct SharedValues {
        int animating, sleeping, expressionAsleep, expressionDrowsy;
    };
    explicit AquariumCharacter(SharedValues values) : m_shared(values) {}

    virtual int RawState() const = 0;
    virtual void SetRawState(int state) = 0;
    virtual void SetExpressionIndex(int expression);
    virtual void HideStatusIcons() = 0;

    void InitCharacter();
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void OnDestroyed() override;
    virtual void OnSecond() = 0;

    void StopCurrentAnimation();
    void SetNewAnimation(Sequence animation);
    void SetAwakeShared(bool allowSleep);
    void SetAsleepShared(bool allowWakeUps);
    Sequence FallAsleepShared(bool allowRandomWakeUps);
    Sequence WakeUpShared(bool allowRandomNaps);
    Sequence SequenceDrowsy();
    Sequence SequenceWakeUp();
    Sequence SequenceSleep();
    /// The once-a-second chance of a nap or a wake-up, while naps are allowed.
    void MaybeNapOrWake();
    /// Rises `height` above where the body is, turns a little, falls back and lands with a squash. Returns nothing;
    /// the fall's seconds are left in `m_lastFallTime`.
    Sequence Hop(float height, bool sounds);
    /// Whether a landing now gives a medium haptic pulse.
    virtual bool VibratesOnLanding() const = 0;
    /// The ready effect at the character, unless one is held.
    void SpawnReadyParticle();
    void ReleaseReadyParticle();
    /// Ends the hop that runs, if any.
    void StopHop();
    static void Tilt(Ref<SceneObject> body, float seconds);
    /// The home state, which drives the characters; null before it exists.
    static Ref<GameStateHome> Home();
    /// On the game root, so that it goes on while the character is switched off with its section.
    static SequenceHandle StartOnRoot(Sequence sequence);

    Ref<SortingGroup> m_sortingGroup;
    Ref<SceneObject> m_body;
    Ref<SpriteRenderer> m_topSpriteClosed;
    Ref<SpriteRenderer> m_bottomSprite;
    Ref<EntityParticle> m_readyParticle;
    std::vector<Ref<CharacterEyeTemplate>> m_eyeTemplates;
    Ref<CharacterDisposition> m_dispositionCalm, m_dispositionExcited;
    Ref<CharacterFace> m_face;
    Ref<ParticleSystem> m_sleepEffect;
    Ref<SceneObject> m_ui;
    std::vector<Ref<WorldLabel>> m_texts;
    std::vector<Ref<SpriteRenderer>> m_rippleMakers;
    std::vector<Ref<ClamExpression>> m_expressions;
    bool m_allowRandomNaps = true;
    SequenceHandle m_currentAnimation;
    SequenceHandle m_jumpAnimation;
    int m_currentExpression = 0;
    float m_lastFallTime = 0;  ///< Seconds.

private:
    SharedValues m_shared;
    bool m_registered = false;
};
