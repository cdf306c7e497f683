// The run's mission icon: two rings round the mission's icon, the saved progress and this run's, which eases after
// its target; and the sequence mission's slot-machine cycle of shapes.

#include "economy/defines/ColorDefines.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/Sound.h"
#include "world/particles/EntityParticle.h"

// Prepares the icon for a run but leaves its backing hidden until ShowMissionIcon. With no current
// mission, m_mission stays null, and ShowMissionIcon and UpdateMissionRing then do nothing.
void UIInGame::SetupMissionIcon() {
    const Ref<MissionManager> missions = Game::Missions();
    m_mission = missions ? missions->CurrentMission() : nullptr;
    if (m_missionBacking) m_missionBacking->SetActive(false);
    if (!m_mission || !m_missionIcon) return;
    const MissionDefinition& def = m_mission->Definition();
    // A shape sequence mission shows the shape the player needs next in place of the mission's own
    // icon.
    const bool shapes = def.Pickup() == TemplatePickup::PickupType::SEQUENCE_SHAPES;
    m_missionIcon->SetSprite(shapes ? missions->GetNextNeededShapeSprite() : def.Icon());
    m_missionProgressSaved->SetFillAmount(m_mission->GetProgressNormalised());
    m_missionProgressSaved->SetColor(ColorDefines::MISSION_PROGRESS);
    m_missionProgressSessionTarget = m_mission->GetSessionProgressNormalised();
    // The saved ring's fill has to be set before this call, which reads it back to find the angle.
    TurnSessionRingToSavedEnd();
    // The ring starts empty while its target already holds the run's progress, so
    // UpdateMissionRing sweeps it up to the target.
    m_missionProgressSession->SetFillAmount(0);
}

// Turns the run's ring so that its arc begins where the saved arc ends: a saved fill of 0.25 turns
// it by -90 degrees. Call it again whenever the saved fill changes.
void UIInGame::TurnSessionRingToSavedEnd() {
    ExtensionsTransform::SetLocalRotZ(m_missionProgressSession->Owner(),
                                      -360.0f * Math::Clamp01(m_missionProgressSaved->FillAmount()));
}

// UIMission::HideMission calls this when the mission card has finished moving onto the backing, so
// the icon takes the card's place.
void UIInGame::ShowMissionIcon() {
    if (!m_mission || !m_missionBacking) return;
    m_missionBacking->SetActive(true);
    Sound::Play("dropQuiet", 0.8f);
    Sound::Play("ding", 0.4f);
    if (m_missionAttract) m_missionAttract->SetStartColour(m_mission->Definition().GetColor());
    PlayMissionAttract();
}

Vec3 UIInGame::GetMissionIconPos() const { return m_missionTransform ? m_missionTransform->LocalPosition() : Vec3(0); }

// Only moves the target; UpdateMissionRing brings the ring after it. Completion is tested first,
// so the step that finishes a mission plays the completion sound and not the increment one as
// well.
void UIInGame::UpdateMissionProgress(const MissionInstance& mission) {
    m_missionProgressSessionTarget = mission.GetSessionProgressNormalised();
    if (mission.IsComplete()) {
        OnMissionComplete();
    } else if (mission.Definition().NoisyProgress()) {
        OnMissionIncrement();
    }
}

void UIInGame::ResetSessionProgress() {
    // The target is cleared along with the fill, or the ease would draw the old progress back in
    // over the next frames.
    m_missionProgressSessionTarget = 0;
    if (!m_missionProgressSession) return;
    m_missionProgressSession->SetFillAmount(0);
    TurnSessionRingToSavedEnd();
}

void UIInGame::OnMissionIncrement() {
    Sound::Play("missionProgress");
    PlayMissionAttract();
    PulseMissionIcon();
}

void UIInGame::OnMissionComplete() {
    // Jumps straight to the part the saved ring leaves open, without waiting for the ease: a saved
    // fill of 0.7 gives 0.3, and the two arcs close the circle.
    if (m_missionProgressSession) m_missionProgressSession->SetFillAmount(1 - m_missionProgressSaved->FillAmount());
    PulseMissionIcon();
    Sound::Play("missionComplete", 0.6f);
    PlayMissionAttract();
}

void UIInGame::PlayMissionAttract() {
    if (m_missionAttract && m_missionAttract->Particle()) m_missionAttract->Particle()->Play(true);
}

void UIInGame::PulseMissionIcon() {
    if (!m_missionIconObject) return;
    // Progress can arrive faster than the half second a pulse lasts. Dropping the running tween
    // keeps two of them from setting the scale at once.
    Tween::CancelAll(m_missionIconObject);
    m_missionIconObject->SetLocalScale(Vec3(2));
    Tween::Scale(m_missionIconObject, Vec3(1), 0.5f).Ease(EaseType::IN_CUBIC);
}

void UIInGame::UpdateMissionRing() {
    // A per-frame ease, so that it closes at the same pace in slow motion.
    if (!m_mission || !m_missionProgressSession) return;
    const float fill = m_missionProgressSession->FillAmount();
    // Each call closes a tenth of the gap that is left: from 0 towards 0.5 the fill goes to 0.05,
    // then 0.095, slowing as it nears the target.
    m_missionProgressSession->SetFillAmount(fill + (m_missionProgressSessionTarget - fill) * 0.1f);
}

// Callers must test the result: it is null without a game, a state machine or a normal run state.
Ref<UIInGame> UIInGame::OfRun() {
    if (!Game::Instance() || !Game::State()) return nullptr;
    const Ref<GameStateNormalGame> run = Game::State()->StateNormal();
    return run ? run->UiInGame() : nullptr;
}

Sequence UIInGame::CycleShapeIcons(Ref<Image> icon) {
    const Ref<MissionManager> missions = Game::Missions();
    if (!missions || !icon) co_return;
    std::vector<Ref<Sprite>> sprites = missions->GetIconsToCycle();
    float interval = 0.125f;
    co_await Seconds(0.5f);
    // The local list is used up from the front, one sprite a pass. An empty list skips the loop
    // and goes straight to the needed shape.
    while (!sprites.empty()) {
        Sound::Play("sequenceMatchCycleHit");
        icon->SetSprite(sprites.front());
        sprites.erase(sprites.begin());
        // It slows as it comes to rest.
        switch (sprites.size()) {
            // The count is taken after the erase, so it is the number still to come. Seven sprites
            // wait 0.125 twice, then 0.15, 0.175, 0.2 and 0.3, and the last one keeps 0.3.
            case 4: interval = 0.15f; break;
            case 3: interval = 0.175f; break;
            case 2: interval = 0.2f; break;
            case 1: interval = 0.3f; break;
            default: break;
        }
        co_await Seconds(interval);
    }
    Sound::Play("sequenceMatchShapeSelected");
    // The result is set here and does not depend on which sprite the cycle showed last.
    icon->SetSprite(missions->GetNextNeededShapeSprite());
}

Sequence UIInGame::DoSequenceMissionUICycle() {
    co_await CycleShapeIcons(m_missionIcon);
    PlayMissionAttract();
    co_await NextFrame();
}

Sequence UIInGame::DoWrongSequenceShapeUIRoutine() {
    Sound::Play("sequenceMatchGank");
    if (m_missionProgressSaved) m_missionProgressSaved->SetFillAmount(0);
    if (!m_missionIcon) co_return;
    for (int blink = 0; blink < 5; ++blink) {
        // Even passes hide the icon and odd ones show it, so it is off, on, off, on, off over two
        // seconds.
        m_missionIcon->Owner()->SetActive(blink % 2 == 1);
        co_await Seconds(0.4f);
    }
    // The last pass leaves the icon hidden, so it has to be switched on again here.
    m_missionIcon->Owner()->SetActive(true);
    co_await NextFrame();
}
