/*
 * Shows the mission card on the pause screen, at the start of a run and on the results, and plays
 * what follows in each place. ShowMissionInfo is the way in: it fills the card through SetupInfo,
 * then places it at once for a pause, shrinks it into the HUD icon at a run's start, or hands over
 * to ResultsFlow. The results path fills the progress bar, marks completion, pays out the reward
 * and waits for a tap. Init has to run first, because SetupInfo puts the reward back at the
 * position recorded there.
 */
#include "level/ui/UIMission.h"

#include <algorithm>
#include <string>

#include "economy/defines/ColorDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/input/InputControl.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/FishTemplate.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIMission);

namespace {

// Null when the state machine, the home state or its screen is missing; callers then leave out the
// steps that need the home screen.
Ref<UIHome> Home() {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    return home ? home->UiHome() : nullptr;
}

}  // namespace

// The Required fields are used below without a null test. The single references registered without
// it are tested before use, so a card layout may leave them out.
void UIMission::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_backing", m_backing);
    fields.Required("m_objectiveText", m_objectiveText);
    fields("m_fishPortrait", m_fishPortrait);
    fields("m_rewards", m_rewards);
    fields.Required("m_progressSaved", m_progressSaved);
    fields.Required("m_progressSession", m_progressSession);
    fields("m_progressCounter", m_progressCounter);
    fields("m_tapToContinue", m_tapToContinue);
    fields("m_tick", m_tick);
    fields("m_rewardHolder", m_rewardHolder);
    fields("m_missionIcon", m_missionIcon);
    fields("m_softIcon", m_softIcon);
    fields("m_premiumIcon", m_premiumIcon);
    fields("m_mysteryIcon", m_mysteryIcon);
}

void UIMission::Init() {
    UiScreenLegacy::Init();
    // CollectReward flies the holder away from its place, so the resting position is kept for
    // SetupInfo to restore.
    if (m_rewardHolder) m_rewardsOriginalPos = m_rewardHolder->LocalPosition();
}

void UIMission::SetupInfo(const MissionInstance& mission, MissionUILocation location) {
    const MissionDefinition& def = mission.Definition();
    // Undoes what CollectReward did to the holder on an earlier showing: moved, shrunk to 0.6 and
    // switched off.
    if (m_rewardHolder) {
        m_rewardHolder->SetActive(true);
        m_rewardHolder->SetLocalScale(Vec3(1));
        m_rewardHolder->SetLocalPosition(m_rewardsOriginalPos);
    }
    // A completed mission leaves the bar in the completion colour, so it is set back on each
    // showing.
    m_progressSaved->SetColor(ColorDefines::MISSION_PROGRESS);

    if (m_fishPortrait) {
        std::string fish = mission.FishId();
        // The random fish id stands for whichever character was used last, and that character's
        // object name picks the portrait. If no sprite loads for the name, the portrait keeps the
        // one it had.
        if (fish == MissionManager::MAGIC_RANDOM_FISH && Game::Inventory()->LastUsedCharacter()) {
            fish = Game::Inventory()->LastUsedCharacter()->Owner()->Name();
        }
        if (const Ref<Sprite> portrait = Resources::Load<Sprite>("Cards/" + fish)) m_fishPortrait->SetSprite(portrait);
    }

    const int target = def.TargetProgress();
    // A target of 1 uses the singular text as it is; a larger one uses the plural text with the
    // number inserted.
    if (target == 1) {
        m_objectiveText->SetTerm(def.ObjectiveText());
    } else {
        m_objectiveText->SetText(StringTable::LocaliseWithInsertions(def.ObjectiveTextPlural(), target));
    }

    Ref<Sprite> icon;
    int shown = 0;
    // Picks the icon and how many copies of it to light. A mystery reward lights one, the others
    // as many as their value. An unsupported type is logged and leaves the count at 0, which
    // switches every slot off.
    switch (def.Reward()) {
        case MissionDefinition::RewardType::MYSTERY: icon = m_mysteryIcon, shown = 1; break;
        case MissionDefinition::RewardType::PREMIUM: icon = m_premiumIcon, shown = def.RewardValue(); break;
        case MissionDefinition::RewardType::SOFT: icon = m_softIcon, shown = def.RewardValue(); break;
        default: Logging::LogError("Reward type not supported.");
    }
    for (size_t i = 0; i < m_rewards.size(); ++i) {
        // A value of 3 lights slots 0, 1 and 2. A value above the number of slots just lights them
        // all.
        const bool on = static_cast<int>(i) < shown;
        m_rewards[i]->Owner()->SetActive(on);
        if (on && icon) m_rewards[i]->SetSprite(icon);
    }

    const float saved = mission.GetPreSessionProgressNormalised();
    m_progressSaved->SetFillAmount(saved);
    // The session arc starts where the saved one ends: 0.25 saved turns it by -90 degrees.
    ExtensionsTransform::SetLocalRotZ(m_progressSession->Owner(), -360.0f * Math::Clamp01(saved));
    m_progressSession->SetFillAmount(mission.GetSessionProgressNormalised());

    // After a run whose bar fills from nothing, the counter waits for its first step: a "0" under the reward would
    // read as a reward of nothing.
    const bool fillsFromNothing = location == MissionUILocation::RESULTS && saved <= 0 &&
                                  (def.Scope() == MissionDefinition::MissionScope::UNLIMITED || mission.IsComplete());
    // A pause counts this run's progress in. The other places show the saved count, which on the
    // results is where the bar starts counting from. Off the results, a mission with nothing saved
    // shows no counter.
    if (location == MissionUILocation::PAUSE && mission.GetSessionProgress() > 0) {
        ShowCounter(mission.GetProgress());
    } else if (!fillsFromNothing && (location == MissionUILocation::RESULTS || mission.GetSavedProgress() > 0)) {
        ShowCounter(mission.GetSavedProgress());
    } else if (m_progressCounter) {
        m_progressCounter->Owner()->SetActive(false);
    }
}

void UIMission::ShowCounter(int value) {
    if (!m_progressCounter) return;
    m_progressCounter->Owner()->SetActive(true);
    m_progressCounter->SetText(std::to_string(value));
}

// Grows the card from nothing while it slides to its place. The slide starts from wherever the
// card is now, so a start position has to be set before this call.
void UIMission::AnimateIn(MissionUILocation location) {
    m_backing->Owner()->SetLocalScale(Vec3(0));
    if (m_tick) m_tick->SetActive(false);
    Sound::Play("showHint", 1);
    const float scale = location == MissionUILocation::RESULTS ? 1.0f : IN_GAME_SCALE;
    Tween::Scale(m_backing->Owner(), Vec3(scale, scale, 1), 0.5f).Ease(EaseType::OUT_BACK);
    m_backing->TweenAnchoredPosition(location == MissionUILocation::RESULTS ? RESULT_POS : IN_GAME_POS, 0.5f)
        .Ease(EaseType::OUT_QUAD);
}

// The mission is taken as a shared pointer by value, so it stays alive through the waits even if
// its other owners let go of it. A null mission hides the card.
Sequence UIMission::ShowMissionInfo(std::shared_ptr<MissionInstance> mission, MissionUILocation location,
                                    std::optional<Vec2> startPos) {
    if (!mission) {
        Hide();
        co_return;
    }
    if (m_tapToContinue) m_tapToContinue->SetActive(false);
    Show();
    SetupInfo(*mission, location);
    if (m_missionIcon) m_missionIcon->SetSprite(mission->Definition().Icon());

    switch (location) {
        case MissionUILocation::PAUSE:
            // The card appears in place with no animation. Without a run HUD it stays at its last
            // position.
            if (const Ref<UIInGame> hud = UIInGame::OfRun(); hud && hud->PauseMenuMissionPos()) {
                m_backing->Owner()->SetLocalPosition(hud->PauseMenuMissionPos()->LocalPosition());
            }
            m_backing->Owner()->SetLocalScale(Vec3(1));
            co_return;
        case MissionUILocation::RESULTS:
            if (startPos) SetElementPositionFromWorldSpace(m_backing, *startPos);
            AnimateIn(location);
            // As long as the tweens in AnimateIn, so the results begin once the card has settled.
            co_await TimeManager::GetWait(0.5f);
            co_await ResultsFlow(mission);
            co_return;
        case MissionUILocation::GAME_START: {
            if (startPos) SetElementPositionFromWorldSpace(m_backing, *startPos);
            AnimateIn(location);
            const Ref<MissionManager> missions = Game::Missions();
            if (missions && mission->Definition().Pickup() == TemplatePickup::PickupType::SEQUENCE_SHAPES) {
                // The shapes must be picked before the cycle, which ends by showing the next
                // needed one.
                missions->PickNextShapes();
                co_await IconCycle();
            } else {
                co_await TimeManager::GetWait(3);
            }
            HideMission(true);
            co_return;
        }
    }
}

Sequence UIMission::IconCycle() {
    co_await UIInGame::CycleShapeIcons(m_missionIcon);
    // Leaves the chosen shape readable before the card shrinks away.
    co_await Seconds(1.5f);
}

// An unlimited mission fills its bar after every run, complete or not. One of another scope does
// so only when complete; otherwise the card shows the state set by SetupInfo and goes on to the
// tap.
Sequence UIMission::ResultsFlow(std::shared_ptr<MissionInstance> mission) {
    const MissionDefinition& def = mission->Definition();
    if (def.Scope() == MissionDefinition::MissionScope::UNLIMITED || mission->IsComplete()) {
        co_await SequenceProgressBar(mission);
    }
    if (mission->IsComplete()) {
        // Starts from white because SetProgressColor blends from white, so the first tween step
        // makes no jump. The blend takes 0.4 of the 0.7 seconds waited below.
        m_progressSaved->SetColor(Color::WHITE);
        Sound::Play("ding", 1.5f, 1.0f);
        Tween::Value(m_backing->Owner(), 0.0f, 1.0f, 0.4f, {this, &UIMission::SetProgressColor});
        co_await TimeManager::GetWait(0.7f);

        Sound::Play("missionTick");
        if (m_tick) {
            m_tick->SetLocalScale(Vec3(0));
            m_tick->SetActive(true);
            Tween::Scale(m_tick, Vec3(1), 0.6f).Ease(EaseType::OUT_ELASTIC);
            if (Game::Particles()) {
                const Ref<EntityParticle> sparkle = Game::Particles()->Spawn("pearlChoose", m_tick->Position());
                if (sparkle) {
                    sparkle->Owner()->SetParent(Owner());
                    sparkle->SetStartColour(Color(0, 1, 0, 1));
                }
            }
        }
        if (m_progressCounter) m_progressCounter->Owner()->SetActive(false);
        co_await TimeManager::GetWait(0.5f);

        const Ref<UIHome> home = Home();
        // A mystery reward skips the top bar and the tally, but still reaches the cloud save point
        // below.
        if (home && def.Reward() != MissionDefinition::RewardType::MYSTERY) {
            home->ShowTopBar();
            home->DisableOptionsButton();
            co_await TimeManager::GetWait(0.5f);
            // The premium reward flies to the bar before the amount is updated, so the tally
            // counts up after it has landed.
            if (def.Reward() == MissionDefinition::RewardType::PREMIUM) co_await CollectReward();
            home->UpdateCurrency(def.Reward() == MissionDefinition::RewardType::SOFT ? "ST" : "GM");
            co_await home->WaitForTally();
        }
        GameOrvex::TriggerCloudSavePoint();
    } else {
        co_await TimeManager::GetWait(0.5f);
        Sound::Play("uiButtonClick");
    }
    // Both branches end here, which is also where the options button disabled above is enabled
    // again.
    co_await TapToContinue();
}

Sequence UIMission::TapToContinue() {
    if (m_tapToContinue) m_tapToContinue->SetActive(true);
    // The flow holds here for as long as the player doesn't click.
    co_await Game::InputControl().WaitForClick(true);
    if (m_tapToContinue) m_tapToContinue->SetActive(false);
    HideMission(false);
    co_await TimeManager::GetWait(0.5f);
    if (const Ref<UIHome> home = Home()) home->EnableOptionsButton();
}

Sequence UIMission::SequenceProgressBar(std::shared_ptr<MissionInstance> mission) {
    // Kept at 1 or more because it is the divisor for the end of the bar.
    const int target = std::max(mission->Definition().TargetProgress(), 1);
    float p = mission->GetPreSessionProgressNormalised();
    // Where the bar stops: 3 saved and 4 from the session out of 10 give 0.7. Progress beyond the
    // target gives more than 1, so the values derived from p inside the loop are clamped where
    // they need to be.
    const float q =
        static_cast<float>(mission->GetSavedProgress() + mission->GetSessionProgress()) / static_cast<float>(target);
    // The whole steps already reached, so the counter changes only when the bar crosses the next
    // one. With a target of 8, a p of 0.25 starts n at 2, and 0.375 makes it 3.
    int n = static_cast<int>(Math::Clamp01(p) * static_cast<float>(target));
    const float pace = mission->Definition().Scope() == MissionDefinition::MissionScope::UNLIMITED ? 0.8f : 1.0f;
    m_marimbaLoop = Sound::PlayAndRemember("marimbaLoop", 1.5f, ExtensionsFloat::Map(p, 0, 1, 0.8f, 1.2f));
    while (p < q) {
        m_progressSaved->SetFillAmount(p);
        ExtensionsTransform::SetLocalRotZ(m_progressSession->Owner(), -360.0f * Math::Clamp01(p));
        // Shrinks by as much as the saved arc grows, so the far end of the two arcs together stays
        // at q.
        m_progressSession->SetFillAmount(q - p);
        const int reached = static_cast<int>(Math::Clamp01(p) * static_cast<float>(target));
        if (reached != n) {
            n = reached;
            ShowCounter(n);
            // Larger targets would run the hits together, so they only change the counter.
            if (target <= 10) Sound::Play("marimbaHit", 0.07f, 1.5f);
        }
        m_marimbaLoop.SetPitch(ExtensionsFloat::Map(p, 0, 1, 0.8f, 1.2f));
        // Unscaled time keeps the bar moving whatever the game's time scale is. At a pace of 1,
        // going from 0.3 to 0.7 takes 0.4 seconds; at 0.8 it takes half a second.
        p += Time::UnscaledDelta() * pace;
        co_await NextFrame();
    }
    m_marimbaLoop.FadeOut(0.2f);
    Sound::Play("marimbaHit", 0.07f, 1.5f);
    // The loop ends without drawing q itself, so the exact end values are set here. If p is not
    // below q to begin with, the loop is skipped and the bar goes straight to them.
    ShowCounter(mission->GetProgress());
    m_progressSaved->SetFillAmount(q);
    m_progressSession->SetFillAmount(0);
}

Sequence UIMission::CollectReward() {
    if (!m_rewardHolder) co_return;
    const Ref<UIHome> home = Home();
    // Without a home screen the target is the holder's own position, so the reward shrinks on the
    // spot.
    const Vec3 target = home ? home->GetPremiumPos() : m_rewardHolder->Position();
    Sound::Play("pearlShuffle");
    Tween::Move(m_rewardHolder, target, 0.8f).Ease(EaseType::IN_CUBIC);
    Tween::Scale(m_rewardHolder, Vec3(0.6f), 0.8f).Ease(EaseType::IN_BACK).Overshoot(3);
    co_await TimeManager::GetWait(0.8f);
    // Stays off until SetupInfo switches it on for the next showing.
    m_rewardHolder->SetActive(false);
    Sound::Play("ding", 1);
    if (Game::Particles()) Game::Particles()->Spawn("disappear", target);
}

// Called by the value tween in ResultsFlow. An amount of 0.5 gives the colour halfway between
// white and the completion colour; values outside 0 to 1 are clamped.
void UIMission::SetProgressColor(float amount) {
    const float v = Math::Clamp01(amount);
    const Color white = Color::WHITE;
    const Color done = ColorDefines::MISSION_COMPLETE;
    m_progressSaved->SetColor(Color(white.r + (done.r - white.r) * v, white.g + (done.g - white.g) * v,
                                    white.b + (done.b - white.b) * v, white.a + (done.a - white.a) * v));
}

// Shrinks the card into the HUD's mission icon, or on the spot when toIcon is false or there is no
// HUD backing to aim at.
void UIMission::HideMission(bool toIcon) {
    const Ref<SceneObject> backing = m_backing->Owner();
    // A card that is still growing in would otherwise go on being scaled by the old tween.
    Tween::CancelAll(backing);
    const Ref<UIInGame> hud = UIInGame::OfRun();
    if (toIcon && hud && hud->MissionBacking()) {
        // The move and the scale both last 0.3 seconds, so the HUD icon comes on as the card is
        // hidden.
        Tween::Move(backing, hud->MissionBacking()->Position(), 0.3f)
            .Ease(EaseType::IN_BACK)
            .OnComplete({hud.Get(), &UIInGame::ShowMissionIcon});
        Tween::Scale(backing, Vec3(0.05f, 0.05f, 1), 0.3f).Ease(EaseType::IN_BACK).OnComplete({this, &UIMission::Hide});
    } else {
        Tween::Scale(backing, Vec3(0), 0.3f).Ease(EaseType::IN_BACK).OnComplete({this, &UIMission::Hide});
    }
    Sound::Play("hideHint", 1);
}
