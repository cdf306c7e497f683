#pragma once

#include <array>
#include <utility>
#include <vector>

#include "aquarium/characters/AquariumCharacter.h"
#include "economy/inventory/RewardList.h"

class ClamPearl;
class UITimerText;

/// The prize-giving clam in the middle of the home aquarium: a sleepy know-it-all with glasses that naps and wakes at
/// random, hops when tapped and looks at taps. When its prize timer (the offer manager's) runs out the home makes it
/// hop while ready, opens it on a touch, lets the player pick one of its three pearls and closes it again; a special
/// prize comes as a single present pearl instead. It also shows the icons that invite a chat or a clam challenge, and
/// under it a name plaque or the countdowns to its prize and to the next challenge.
///
/// The clam is passive: the home state and its sequences call it; it only checks its status once a second.
class AquariumClam : public AquariumCharacter {
public:
    enum class ClamState {
        DEFAULT = 0,
        READY_TO_OPEN = 1,
        OPEN = 2,
        ANIMATING = 3,
        CHATTING = 4,
        SLEEPING = 5,
        READY_TO_CHAT = 6,
        GIVE_CLAM_CHALLENGE = 7,
    };
    /// `ANNOYED` has its drawing, but nothing chooses it.
    enum class ClamExpressions { DEFAULT, OPEN, EXCITED, ASLEEP, STRAIN, ANNOYED, DROWSY, TOTAL };

    /// The middle slot: the present pearl's, and where the camera aims.
    static constexpr int INDEX_MIDDLE_PEARL = 1;
    /// Seconds each of the two alternating countdowns stays up.
    static constexpr int SHOW_TIME = 4;

    AquariumClam()
        : AquariumCharacter({static_cast<int>(ClamState::ANIMATING), static_cast<int>(ClamState::SLEEPING),
                             static_cast<int>(ClamExpressions::ASLEEP), static_cast<int>(ClamExpressions::DROWSY)}) {}
    void Describe(Fields& fields) override;
    /// Once, right after the aquarium has made it: pearls hidden, face on, asleep or awake by a coin toss.
    void Init();

    ClamState State() const { return m_state; }
    void SetState(ClamState state) { m_state = state; }
    ClamExpressions CurrentExpression() const { return static_cast<ClamExpressions>(m_currentExpression); }
    void SetExpression(ClamExpressions expression);
    Vec2 GetCameraTarget() const;
    /// In world x, from the left to the right of what shows the clam as it speaks: its shell, and the plaque with its
    /// name or the countdowns under it.
    std::pair<float, float> SpeakerSpan() const;
    int GetNumPearls() const { return static_cast<int>(m_pearls.size()); }
    Ref<ClamPearl> GetActivePearlByIndex(int index) const;
    Ref<ClamPearl> PresentPearl() const { return m_pearlPresent; }
    bool CanChat() const;
    void SetAccessory(Ref<SceneObject> accessoryTemplate);

    // Status icons.
    void DisableClamChallengeIcon();
    void DisableChatIcon();
    void EnableClamStatusIcons();
    void EnableClamChallengeMission();

    // Naps and taps.
    void SetAwake(bool allowSleep) { SetAwakeShared(allowSleep); }
    void SetAsleep(bool allowWakeUps) { SetAsleepShared(allowWakeUps); }
    Sequence FallAsleep(bool allowRandomWakeUps) { return FallAsleepShared(allowRandomWakeUps); }
    Sequence WakeUp(bool allowRandomNaps) { return WakeUpShared(allowRandomNaps); }
    /// Hops to `nextState`, or on and on while ready when `looping`.
    Sequence Jump(ClamState nextState, bool looping);
    /// A tap when there is nothing to give: a hop, higher with each quick tap.
    void ReactNotReady();
    void ToReady();
    Sequence ToChat();
    void FinishClamChat();

    // The prize, in the order the home's opening calls these.
    Sequence Open(bool presentPresentPearl);
    /// Returns its seconds.
    float PresentPearls(bool presentPresentPearl);
    void SetPearlRewards(const RewardList& rewards);
    float RevealNonSelectedPearls(bool forced);
    float ConcealNonSelectedPearls();
    Sequence CenterUnpickedPearls();
    /// Spins the two pearls not picked about the middle slot, swapping them or not.
    Sequence ShuffleUnpickedPearls();
    Sequence RemoveNonSelectedPearls();
    float ShufflePearls(bool forceAllToMove);
    void Close();

    const std::array<Vec2, 3>& PearlPositions() const { return m_pearlPositions; }
    const std::array<Vec2, 2>& PearlPositions2() const { return m_pearlPositions2; }
    bool ShowsChallengeTimer() const { return m_showChallengeTimer; }
    Ref<SceneObject> NamePlaque() const { return m_namePlaque; }
    Ref<SceneObject> ChatIcon() const { return m_readyToChatIcon; }
    Ref<SceneObject> ChallengeIcon() const { return m_clamChallengeIcon; }

protected:
    int RawState() const override { return static_cast<int>(m_state); }
    void SetRawState(int state) override { m_state = static_cast<ClamState>(state); }
    void SetExpressionIndex(int expression) override;
    void HideStatusIcons() override;
    bool VibratesOnLanding() const override { return m_state == ClamState::READY_TO_OPEN; }
    void OnSecond() override;

private:
    void BounceWhileReady();
    void ShowClamTimers();
    void HideCountdowns();
    bool IsKoreanLayout() const;
    std::vector<Ref<ClamPearl>> UnpickedPearls() const;
    void OnClamChallengeStarted();
    /// A clam challenge waits to be handed out, and no live event runs.
    bool WantsChallengeChat() const;
    void OnChallengeOrEventOver();

    Ref<SpriteRenderer> m_topSpriteOpen;
    std::vector<Ref<ClamPearl>> m_pearls;
    Ref<ClamPearl> m_pearlPresent;
    std::string m_soundOpen;
    Ref<SceneObject> m_faceOpenTransform;
    Ref<SceneObject> m_readyToChatIcon, m_clamChallengeIcon;
    Ref<SpriteRenderer> m_glasses;
    Ref<UITimerText> m_timeTillReady, m_timeTillReadyKoreanStyle;
    Ref<UITimerText> m_timeTillReadyChallenge, m_timeTillReadyChallengeKorean;
    Ref<SceneObject> m_clamChallengeName;
    Ref<SceneObject> m_namePlaque;
    Ref<SceneObject> m_accessory;
    int m_showTimer = 0;
    bool m_showChallengeTimer = false;
    ClamState m_state = ClamState::DEFAULT;
    ClamState m_tapHopReturn = ClamState::DEFAULT;  ///< The state that the running tap hop brings back.
    std::array<Vec2, 3> m_pearlPositions{};
    std::array<Vec2, 2> m_pearlPositions2{};
    Vec3 m_faceRestPosition{0};  ///< Where the face sits on the closed shell, as the template places it.
};
