/*
 * Runs the panel on which the player swaps the selected fish's mission for another. It slides in
 * with the present mission's icon; a swap then picks the new mission at once, and a timed sequence
 * flips through the icons of the mission classes before it settles on the result, updates the
 * fish's badge and the home UI, and lets the panel slide out. Slides and delayed hides are tweens
 * on the panel's own object, so cancelling that object's tweens stops them together. The sequence
 * is separate and checks after each wait that the panel still exists.
 */
#include "home/ui/MissionChangePanel.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "minigames/missions/MissionDefinition.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonBase.h"
#include "world/fish/Fish.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

void MissionChangePanel::Describe(Fields& fields) {
    fields.Required("m_adIcon", m_adIcon);
    fields.Required("m_loadingIcon", m_loadingIcon);
    fields.Required("m_tickIcon", m_tickIcon);
    fields.Required("m_errorText", m_errorText);
    fields.Required("m_rect", m_rect);
    fields.Required("m_missionIcon", m_missionIcon);
    fields.Required("m_button", m_button);
    fields.Required("m_home", m_home);
    fields("m_origAdReplaceMissionPanelPosition", m_origAdReplaceMissionPanelPosition);
    fields("m_targetAdReplaceMissionPanelPosition", m_targetAdReplaceMissionPanelPosition);
}

void MissionChangePanel::SetStartingMissionIcon(const std::string& fishId) {
    const Ref<MissionManager> missions = Game::Missions();
    // With no mission manager, or no mission for this fish, the icon shown before stays.
    if (const MissionManager::MissionPtr mission = missions ? missions->GetMissionByFish(fishId) : nullptr)
        SetStartingMissionIcon(mission->Definition().Icon());
}

void MissionChangePanel::SetStartingMissionIcon(Ref<Sprite> sprite) {
    if (!sprite) return;
    m_missionIcon->SetSprite(sprite);
    // Comes after the sprite is set, because the native size is taken from the sprite now in the
    // image.
    m_missionIcon->SetNativeSize();
}

void MissionChangePanel::CancelOwnTweens() {
    // The slide, a hide that waits, the tick and the error text.
    Tween::CancelAll(Owner());
    Tween::CancelAll(m_tickIcon);
    Tween::CancelAll(m_errorText);
}

void MissionChangePanel::SlideIn(const std::string& fishId) {
    Owner()->SetActive(true);
    SetStartingMissionIcon(fishId);
    // Must come before the new slide, which runs on the same owner and would be cancelled with the
    // rest. Without it, a delayed hide left from an earlier swap could still take away the panel
    // that has just been opened.
    CancelOwnTweens();
    SlideTo(m_targetAdReplaceMissionPanelPosition).Ease(EaseType::IN_CUBIC);
    m_button->SetInteractive(true);
}

Tween MissionChangePanel::SlideTo(Vec3 position) {
    // Starts from where the panel stands now rather than from a fixed end, so a slide that
    // replaces an interrupted one goes on without a jump.
    return Tween::Value(Owner(), Vec3(m_rect->AnchoredPosition(), 0), position, 0.3f,
                        {this, [this](Vec3 at) { m_rect->SetAnchoredPosition(Vec2(at)); }});
}

void MissionChangePanel::HideAdPanel() {
    // Taps are refused from the start of the slide out; SlideIn turns the button on again.
    m_button->SetInteractive(false);
    const Ref<SceneObject> panel = Owner();
    // The object is switched off only when the slide has ended, or the panel would vanish at once.
    // If SlideIn cancels the slide first, the panel stays active.
    SlideTo(m_origAdReplaceMissionPanelPosition).Ease(EaseType::OUT_CUBIC).OnComplete({this, [panel] {
                                                                                           panel->SetActive(false);
                                                                                       }});
}

void MissionChangePanel::ShowFailState() {
    m_errorText->SetActive(true);
    Tween::Scale(m_errorText, Vec3(0.75f, 0.75f, 1), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1);
    m_loadingIcon->SetActive(false);
    // Leaves the error text readable for a second before the panel starts to leave.
    Tween::DelayedCall(Owner(), 1, {this, &MissionChangePanel::HideAdPanel});
    m_home->OnCompleteMissionSwap();
}

void MissionChangePanel::PopTick() {
    m_tickIcon->SetActive(true);
    // A pop that is still running is dropped first, so that two tweens don't drive the same scale.
    Tween::CancelAll(m_tickIcon);
    Tween::Scale(m_tickIcon, Vec3(0.5f, 0.5f, 0), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1.5f);
    Sound::Play("showHint");
}

void MissionChangePanel::SwapMission() {
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    const Ref<MissionManager> missions = Game::Missions();
    // The replacement is made here, before any animation; the icons that flip by afterwards have
    // no say in the result.
    const MissionManager::MissionPtr mission = missions ? missions->ReplaceMissionForFish(fishId) : nullptr;
    if (!mission) {
        // With nothing to reveal, the UI is told at once that the swap is over, and the panel
        // leaves after 1.5 seconds without the icon sequence.
        m_home->OnCompleteMissionSwap();
        m_home->UpdateMission(fishId, true);
        Tween::DelayedCall(Owner(), 1.5f, {this, &MissionChangePanel::HideAdPanel});
        return;
    }
    m_iconSequence = Game::Instance()->StartSequence(ShowRandomMissionSequence(mission));
}

// The mission is taken by value, so the coroutine's own share keeps it alive over the waits after
// SwapMission has returned.
Sequence MissionChangePanel::ShowRandomMissionSequence(std::shared_ptr<MissionInstance> mission) {
    const LifeId life = Life();
    const std::vector<MissionDefinition::MissionClass>& classes = Game::Missions()->GetMissionClassList();
    const size_t count = classes.size();
    for (size_t i = 0; i < count; ++i) {
        SetStartingMissionIcon(classes[i].m_icon);
        Sound::Play("currencyTally");
        // Runs from 0 for the first icon to 1 for the last. The divisor is at least 1, so a single
        // class gives 0 / 1 and not a division by zero.
        const float step = static_cast<float>(i) / static_cast<float>(std::max<size_t>(count - 1, 1));
        // The flipping slows down as it nears the end: with five classes the waits are 0.08,
        // 0.1225, 0.165, 0.2075 and 0.25 seconds, 0.825 in all.
        co_await Seconds(0.08f + std::clamp(step, 0.0f, 1.0f) * (0.25f - 0.08f));
        // The panel may be destroyed during a wait, so its members must not be touched before this
        // check.
        if (!life.IsAlive()) co_return;
    }
    Sound::Play("minigameStackPerfect", 0.7f);
    // The last class's icon need not be the chosen one, so the real mission's icon is set after
    // the loop.
    SetStartingMissionIcon(mission->Definition().Icon());
    if (const Ref<EntityParticle> sparkle = Game::Particles()->Spawn("pearlChoose", m_missionIcon->Owner()->Position(),
                                                                     glm::identity<Quat>(), Vec3(0.5f))) {
        sparkle->Owner()->SetParent(m_missionIcon->Owner(), true);
        for (const Ref<ParticleSystem>& system : sparkle->ParticlesToRecolor()) {
            if (system) system->Emitter().startColor = mission->Definition().GetColor();
        }
    }
    co_await Seconds(0.4f);
    if (!life.IsAlive()) co_return;
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    if (const Ref<GameStateHome> home = Game::State()->StateHome()) {
        // Without a home state or a selected fish there is no badge to change, and the sequence
        // still goes on to finish the swap.
        if (const Ref<Fish> fish = home->GetSelectedFish()) fish->SetMissionBadge(mission.get(), true);
    }
    m_home->OnCompleteMissionSwap();
    co_await Seconds(0.4f);
    if (!life.IsAlive()) co_return;
    // Waits 0.4 seconds after the swap is reported complete, so that the badge and the mission
    // display change one after the other.
    m_home->UpdateMission(fishId, true);
    Tween::DelayedCall(Owner(), 1.5f, {this, &MissionChangePanel::HideAdPanel});
}
