/*
 * Runs the cycle of a tappable decoration: it matures on the game clock, waits mature, is
 * triggered by a tap and, in kinds that call ToMaturing, starts over. Init comes first and
 * captures the resting scale; UpdateNatural then advances maturity, and the state decides whether
 * the owner is scaled by growth or bobs. Tap filters by state and position before handing over to
 * the virtual DoInteraction. Maturity is the shared value: saving turns it into a start time, and
 * loading turns that back into elapsed seconds.
 */
#include "aquarium/interactions/DecoInteractionBase.h"

#include <cmath>
#include <numbers>

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(DecoInteractionBase);

namespace {

int64_t ClockMillis() { return GameOrvex::TimeManager().MillisSinceEpoch(); }
int ClockSeconds() { return GameOrvex::TimeManager().SecondsSinceEpoch(); }

}  // namespace

void DecoInteractionBase::Describe(Fields& fields) {
    fields("m_dropType", m_dropType);
    fields("m_effectParticle", m_effectParticle);  // A pool of the particle manager.
    fields.Cue("m_soundTrigger", m_soundTrigger);
    fields.Cue("m_soundTriggerGank", m_soundTriggerGank);
    fields("m_leagueNote", m_leagueNote);
    fields("m_triggerType", m_triggerType);
    fields("m_timeToMature", m_timeToMature);
    fields("m_idleBobAmount", m_idleBobAmount);
    fields("m_idleBobSpeed", m_idleBobSpeed);
}

void DecoInteractionBase::Init(bool forAquarium, Ref<AquariumDecorationBase> deco) {
    m_base = deco;
    m_growScale = 1;
    // Read before growth or bobbing has changed the scale, since both are computed from it.
    m_originalScale = Owner()->LocalScale().x;
    m_randomBobSpeed = Random::Range(0.8f, 1.2f) * m_idleBobSpeed;
    m_spr = GetComponent<SpriteRenderer>();
    // Outside the tank, or with no time to mature, the decoration counts as mature from the start.
    if (m_timeToMature > 0 && forAquarium) {
        ToMaturing();
    } else {
        m_maturity = std::max(m_timeToMature, 0.0f);
        SetStateType(InteractionStateType::MATURE);
    }
}

void DecoInteractionBase::ToMaturing() {
    m_maturity = 0;
    // Marking the time here keeps the seconds before this call out of the next UpdateNatural step.
    m_lastUpdateTime = ClockMillis();
    SetStateType(InteractionStateType::MATURING);
}

void DecoInteractionBase::Chime() const {
    if (m_leagueNote == LEAGUE_CHORD) {
        Sound::Play("leagueDing", 0.7f, 0.5f);
        Sound::Play("leagueDing", 0.5f, 1.0f);
        Sound::Play("leagueDing", 0.3f, 2.0f);
        Sound::Play("swish", 0.7f);
    } else if (m_leagueNote >= 0) {
        // Notes are semitones above pitch 1, and higher ones play softer: note 0 gives pitch 1 at
        // volume 0.6, note 12 pitch 2 at volume 0.3.
        const float pitch = std::pow(2.0f, static_cast<float>(m_leagueNote) / 12.0f);
        const float t = std::clamp((pitch - 1.0f) / (2.0f - 1.0f), 0.0f, 1.0f);
        Sound::Play("leagueDing", 0.6f + t * (0.3f - 0.6f), pitch);
        Sound::Play("swish", 0.7f);
    }
}

DecoInteractionBase::TapResult DecoInteractionBase::Tap(Vec2 worldPos, Action<> onComplete) {
    Chime();
    const bool mature = State() == InteractionStateType::MATURE;
    bool reacts = false;
    if (m_triggerType == TriggerType::TAP_DECO) {
        reacts = mature || IsGrower();
    } else if (m_triggerType == TriggerType::TAP_LOCAL) {
        // Without a sprite the half width is 0, so a TAP_LOCAL decoration then never reacts.
        const float halfWidth = m_spr ? m_spr->WorldBounds().Extents().x : 0.0f;
        reacts = mature && std::abs(worldPos.x - GetCenter().x) < halfWidth;
    }
    if (!reacts) return TapResult::NONE;
    return DoInteraction(std::move(onComplete)) ? TapResult::TAPPED_CONSUME : TapResult::TAPPED_DONT_CONSUME;
}

void DecoInteractionBase::UpdateNatural() {
    const int64_t now = ClockMillis();
    const float dt = static_cast<float>(now - m_lastUpdateTime) * 0.001f;
    m_state.Update(dt);
    m_lastUpdateTime = now;
    // Maturity counts on in every state, so it can run past m_timeToMature.
    m_maturity += dt;
    if (State() == InteractionStateType::MATURE) {
        UpdateMature();
    } else if (State() == InteractionStateType::MATURING) {
        const float progress = m_timeToMature > 0 ? m_maturity / m_timeToMature : 1.0f;
        if (progress < 1) {
            UpdateMaturation(std::max(progress, 0.0f));
        } else {
            // After a long absence one step can jump from any progress to here, so growth is
            // handed exactly 1 before its branch stops running.
            UpdateMaturation(1);
            SetStateType(InteractionStateType::MATURE);
        }
    }
    UpdateMiscAnim();
}

void DecoInteractionBase::UpdateMature() {
    if (m_idleBobAmount <= 0) return;
    // Width and height change inversely, keeping the area: at a stretch of 1.02 the height is
    // scaled by about 0.98. m_growScale keeps a grown plant's height while it bobs.
    const float s = std::sin(m_state.Time() * std::numbers::pi_v<float> * m_randomBobSpeed);
    const float stretch = 1 + m_idleBobAmount * s;
    Owner()->SetLocalScale(Vec3(m_originalScale * stretch, m_originalScale * (1 / stretch) * m_growScale, 1));
}

void DecoInteractionBase::UpdateMaturation(float progress) { Owner()->SetLocalScale(GetScaleByMaturation(progress)); }

float DecoInteractionBase::SetPlaced(Ref<AquariumPlacement> /*placement*/, float /*start*/) {
    ToMaturing();
    return 0;
}

void DecoInteractionBase::SetMature() {
    m_maturity = m_timeToMature;
    SetStateType(InteractionStateType::MATURE);
}

void DecoInteractionBase::PulledOffPlacement() {
    Tween::CancelAll(Owner());
    for (SceneObject* child : Owner()->Children()) Tween::CancelAll(Ref<SceneObject>(child));
    ToMaturing();
}

bool DecoInteractionBase::DoInteraction(Action<> /*onComplete*/) {
    SetStateType(InteractionStateType::TRIGGERED);
    return false;
}

void DecoInteractionBase::DoInteractionGank() {
    Sound::Play(m_soundTriggerGank, 1);
    WobbleDeco();
}

void DecoInteractionBase::WobbleDeco() {
    if (m_base) m_base->DoWobble();
}

std::optional<AquariumInterationState> DecoInteractionBase::GetSaveState() const {
    // Nothing is saved for a decoration that needs no time or has not begun to mature.
    if (m_timeToMature <= 0 || m_maturity <= 0) return std::nullopt;
    AquariumInterationState state;
    state.startTime = static_cast<int32_t>(static_cast<float>(ClockSeconds()) - m_maturity);
    state.id = Id();
    return state;
}

void DecoInteractionBase::LoadState(const AquariumInterationState& state) {
    // Time beyond m_timeToMature is cut off. The state is left alone: the next UpdateNatural turns
    // a maturing decoration with its full time behind it MATURE.
    m_maturity = std::clamp(static_cast<float>(ClockSeconds() - state.startTime), 0.0f, std::max(m_timeToMature, 0.0f));
}

Vec2 DecoInteractionBase::GetCenter() const {
    return m_spr ? Vec2(m_spr->WorldBounds().center) : Owner()->Position2D();
}
