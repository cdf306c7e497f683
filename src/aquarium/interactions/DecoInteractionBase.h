#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aquarium/AquariumSave.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "foundation/state/StateTimed.h"

class AquariumDecorationBase;
class AquariumPlacement;
class SpriteRenderer;

/// Pickups that a decoration's pod throws out when it pops.
enum class DecoDropType { NONE, SPACE_DROP, DECO_BASIC };

/// One way that a decoration answers a tap: it matures over real time after planting, reacts to a tap while mature,
/// and matures again. Maturity runs on the game clock, so it catches up after the player has been away, and the saved
/// layout keeps it across launches. The base kind only notes that it was tapped.
class DecoInteractionBase : public Component {
public:
    enum class TriggerType { TAP_LOCAL, TAP_DECO };
    enum class InteractionStateType { MATURING, MATURE, TRIGGERED };
    enum class TapResult { NONE, TAPPED_DONT_CONSUME, TAPPED_CONSUME };
    /// The chime of a league trophy's three-note chord.
    static constexpr int LEAGUE_CHORD = 13;

    void Describe(Fields& fields) override;

    virtual void Init(bool forAquarium, Ref<AquariumDecorationBase> deco);
    TapResult Tap(Vec2 worldPos, Action<> onComplete);
    /// Each frame while the decoration stands in the tank.
    void UpdateNatural();
    /// Gives the height it has grown to.
    virtual float SetPlaced(Ref<AquariumPlacement> placement, float start);
    void SetMature();
    virtual void PulledOffPlacement();
    std::optional<AquariumInterationState> GetSaveState() const;
    virtual void LoadState(const AquariumInterationState& state);
    Vec2 GetCenter() const;

    virtual bool IsGrower() const { return false; }
    virtual bool IsPopper() const { return false; }
    const std::string& Id() const { return Name(); }
    InteractionStateType State() const { return static_cast<InteractionStateType>(m_state.State()); }
    float Maturity() const { return m_maturity; }
    float TimeToMature() const { return m_timeToMature; }

protected:
    virtual void UpdateMiscAnim() {}
    virtual void UpdateMaturation(float progress);
    virtual void UpdateTriggered(float /*progress*/) {}
    virtual float GetScaleByMaturation(float /*progress*/) const { return m_originalScale; }
    /// Whether the tap is used up.
    virtual bool DoInteraction(Action<> onComplete);
    void DoInteractionGank();
    void ToMaturing();
    void SetStateType(InteractionStateType state) { m_state.SetState(static_cast<int>(state)); }
    void WobbleDeco();

    DecoDropType m_dropType = DecoDropType::NONE;
    std::string m_effectParticle;
    std::string m_soundTrigger, m_soundTriggerGank;
    int m_leagueNote = -1;
    TriggerType m_triggerType = TriggerType::TAP_DECO;
    float m_timeToMature = 1;
    float m_idleBobAmount = 0.02f, m_idleBobSpeed = 1;

    Ref<AquariumDecorationBase> m_base;
    StateTimed m_state;
    float m_maturity = 0;
    int64_t m_lastUpdateTime = 0;
    float m_originalScale = 1;
    float m_growScale = 1;
    float m_randomBobSpeed = 1;
    Ref<SpriteRenderer> m_spr;

private:
    void UpdateMature();
    void Chime() const;
};
