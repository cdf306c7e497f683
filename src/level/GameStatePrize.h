#pragma once

#include <string>

#include "economy/inventory/RewardList.h"
#include "engine/audio/SoundHandle.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/states/GameStateBase.h"

class Fish;
class LevelEntBase;
class LevelEntPrize;
class LevelEntPrizeBumper;
class PrizeLevel;
class UIPrize;
class Wormhole;

/// The prize machine: the fish, fired out of a volcano, rises through the prize level under a gravity that pulls up
/// and grows every second, bounces off pegs and bumpers, may warp into a bonus section, and ends by touching a prize
/// card or by rising past the cards. Either way it dives into the exit wormhole; the final dive hands the run's shells,
/// gems and won items to the home, and a tap then returns there.
class GameStatePrize : public GameStateBase {
public:
    static constexpr const char* ID = "PRIZE";
    static constexpr float PLAYER_CAMERA_OFFSET = 5;
    /// How far up, in world units, the tank's water carried up with the view goes on above itself once the machine
    /// begins, and how much of its thinnest ink is taken out as it comes in, upright and in a wide window (see
    /// `Fluid::HoldWaterInView`). The machine climbs some twice as fast as a run, and its stirrers ink the water that
    /// the view climbs into only as they pass: gone on for only its first 40 units, with 0.3 of its thin ink taken out,
    /// the climb's middle seconds showed a few bright daubs on bare dark water. It goes on over the whole main section,
    /// fading as the water below fades. The wide window's shorter water, which its quicker climb leaves sooner, keeps
    /// more of its films; upright, as many films brought in made one soft sheet where the fish lingers.
    static constexpr float PRIZE_HELD_WATER_REACH = 120;
    static constexpr float PRIZE_HELD_WATER_THIN_UPRIGHT = 0.2f;
    static constexpr float PRIZE_HELD_WATER_THIN_SIDEWAYS = 0.1f;
    static constexpr float REVIVE_TIME = 2.0f;
    /// How long a card stays unwinnable after the fish last touched one.
    static constexpr float PRIZE_HIT_LOCK = 2;

    enum class SubState { PLAYING = 0, EXITING = 1, EXITING_BONUS = 2, PRIZE_WIN = 3, FINISHED = 4 };
    enum class HitResult { NONE = 0, DEATH = 1, DEFLECT = 2, COLLECT = 3 };

    void Describe(Fields& fields) override;

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateState() override;
    void UpdateStateFixed() override {}
    bool CanPrizesRollover() override { return false; }
    void OnStartSession() override {}
    void Collect(LevelEntPickup& pickup, int amount) override;

    /// Called by the home's launch as the fish leaves the volcano, before the switch to this state.
    void PrepForEnter(bool isEventVolcano);
    void StartMusic();
    HitResult HitCollision(Fish& fish, LevelEntBase* other);
    void HitBumper(LevelEntPrizeBumper& bumper);
    void TriggerBonusSection(LevelEntPrizeBumper* levelEntPrizeBumper);
    void AwardPrizes();
    void ToFinished();
    void ReturnToHome();
    void OnPlayerDie(Fish& character);
    bool WasLastSessionEventcano() const { return m_isEventVolcano; }
    /// Dresses the water as the current section wears it, over that many seconds: again after the water is rebuilt.
    void ApplySectionWater(float seconds);

    // The scripted moments.
    Sequence SequenceEnterWormhole(Ref<Wormhole> entranceWormhole, bool doBonusActivation, bool finalExit,
                                   Ref<Fish> waitForThisFish);
    Sequence SequenceWinPrize(Ref<LevelEntPrize> prizeEntity, bool toExit);
    void BonusLevelSwitch(Ref<Wormhole> target);
    void BonusWormholeEmerge();
    void HideFish(Fish& fish);

    SubState GetSubState() const { return m_substate; }
    Ref<PrizeLevel> Level() const { return m_level; }
    Ref<Fish> Player() const { return m_player; }
    int SessionGems() const { return m_sessionGems; }
    const RewardList& ItemsWon() const { return m_itemsWon; }
    bool HasAwardedPrizes() const { return m_awardedPrizes; }
    bool HasHitSlowDown() const { return m_hasHitSlowDown; }
    bool HasHitFinalPegs() const { return m_hasHitFinalPegs; }
    bool EnteredBonusWormhole() const { return m_enteredBonusWormhole; }

private:
    Sequence DelayedMusic();
    /// Tells the prize screen what the play won and what it picked up on the way.
    void ShowResult();
    void OnLanguageChanged(const std::string& code);
    /// The machine's side walls stand either side of the section that plays.
    void StandWallsByTheMachine();
    /// Whether the run is the live event's machine with its event running.
    bool IsEventMachineLive() const;

    Ref<PrizeLevel> m_levelBlueprint;
    Ref<PrizeLevel> m_level;
    Ref<UIPrize> m_uiPrize;
    Ref<Fish> m_player;
    SubState m_substate = SubState::PLAYING;
    bool m_isEventVolcano = false;
    bool m_awardedPrizes = false;
    /// The shells picked up on the way, as they were handed over.
    int m_shellsWon = 0;
    bool m_hasHitFinalPegs = false;
    bool m_hasHitSlowDown = false;
    bool m_enteredBonusWormhole = false;
    /// The section's water wears the fish's own colours rather than its own, as last applied.
    bool m_waterInFishColours = false;
    SoundHandle m_ambientSound;
    /// What the cards gave: items, and the regular machine's currency prizes, which were credited when won.
    RewardList m_itemsWon;
    /// The gravity before the machine took it over, given back on leaving.
    Vec2 m_gravityOutside{0, -9.81f};
    float m_lastPrizeHitTime = 0;
    int m_sessionGems = 0;
};
