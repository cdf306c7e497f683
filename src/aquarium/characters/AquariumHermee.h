#pragma once

#include <vector>

#include "aquarium/characters/AquariumCharacter.h"

class SpringFollow;

/// Hermee, the hermit crab who lives in the home aquarium's mailbox and stands for the daily gifts between players:
/// a tap opens the gifting panels, and while gifts wait, rewards for sent gifts wait, a thank-you mail is due or the
/// mailbox is new, Hermee hops in a loop with an effect until tapped. Built like the clam: a face, a brow set per
/// expression, naps and hops; the home decides which of its scenes plays.
class AquariumHermee : public AquariumCharacter {
public:
    enum class HermeeState {
        DEFAULT = 0,
        ANIMATING = 1,
        READY_FOR_KICKBACK = 2,
        READY_FOR_GIFT = 3,
        ATTENTION = 4,
        SLEEPING = 5,
        THANKYOU_MAIL = 6,
    };
    enum class HermeeExpressions { DEFAULT, KICKBACK, ASLEEP, DROWSY, GIFT, ATTENTION, TOTAL };

    AquariumHermee()
        : AquariumCharacter({static_cast<int>(HermeeState::ANIMATING), static_cast<int>(HermeeState::SLEEPING),
                             static_cast<int>(HermeeExpressions::ASLEEP),
                             static_cast<int>(HermeeExpressions::DROWSY)}) {}
    void Describe(Fields& fields) override;
    void Init();

    HermeeState State() const { return m_state; }
    void SetState(HermeeState state) { m_state = state; }
    HermeeExpressions CurrentExpression() const { return static_cast<HermeeExpressions>(m_currentExpression); }
    void SetExpression(HermeeExpressions expression) { SetExpressionIndex(static_cast<int>(expression)); }
    Vec2 GetCameraTarget() { return GetPosition(); }
    void SetExclamationState(bool shown);

    void ToReadyForGiftState();
    void ToReadyForKickbackState();
    void ToReadyForThankYouMailState();
    void ToAttentionState();
    void ToNormalState();
    void SetAwake(bool allowSleep) { SetAwakeShared(allowSleep); }
    void SetAsleep(bool allowWakeUps) { SetAsleepShared(allowWakeUps); }
    Sequence FallAsleep(bool allowRandomWakeUps) { return FallAsleepShared(allowRandomWakeUps); }
    Sequence WakeUp(bool allowRandomNaps) { return WakeUpShared(allowRandomNaps); }
    /// A tap in landscape: a hop, unless one is under way.
    void ReactNotReady();
    Sequence Jump(HermeeState nextState, bool looping, float jumpHeight, float repeatDelay, bool playSound);
    /// Hops once and opens the gifting panels; a second tap meanwhile changes nothing.
    void OpenMailbox();
    bool IsOpeningMailbox() const { return m_showMailbox.IsRunning(); }
    Ref<SceneObject> ExclamationIcon() const { return m_exclamationIcon; }

protected:
    int RawState() const override { return static_cast<int>(m_state); }
    void SetRawState(int state) override { m_state = static_cast<HermeeState>(state); }
    void SetExpressionIndex(int expression) override;
    void HideStatusIcons() override { SetExclamationState(false); }
    bool VibratesOnLanding() const override { return m_state == HermeeState::READY_FOR_KICKBACK; }
    void OnSecond() override { MaybeNapOrWake(); }

private:
    void ToReady(HermeeState state, HermeeExpressions expression, bool exclamation);
    void BounceWhileReady();
    Sequence SequenceOpenMailbox();

    Ref<SceneObject> m_exclamationIcon;
    std::string m_soundOpen;
    std::vector<Ref<SpringFollow>> m_springFollow;
    SequenceHandle m_showMailbox;
    HermeeState m_state = HermeeState::DEFAULT;
};
