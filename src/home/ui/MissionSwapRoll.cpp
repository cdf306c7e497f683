/*
 * Swaps the selected fish's mission and animates the change. Start asks the mission manager for a
 * replacement and, if it gets one, runs Play as a sequence on the game instance, not on the panel.
 * Play can therefore outlive the panel, icon and home screen it draws on, so it checks the panel's
 * life after each wait before touching them. Both routes end the swap on the home screen, refresh
 * the shown mission and schedule `hide`.
 */
#include "home/ui/MissionSwapRoll.h"

#include <algorithm>

#include "engine/canvas/graphics/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/Sound.h"
#include "world/fish/Fish.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace MissionSwapRoll {

namespace {
// A missing sprite leaves the icon as it was, so a mission class without art shows the previous
// picture for its turn.
void ShowIcon(Image& icon, Ref<Sprite> sprite) {
    if (!sprite) return;
    icon.SetSprite(sprite);
    icon.SetNativeSize();
}
}  // namespace

SequenceHandle Start(Ref<SceneObject> panel, Ref<Image> icon, Ref<UIHome> home, Action<> hide) {
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    const Ref<MissionManager> missions = Game::Missions();
    const MissionManager::MissionPtr mission = missions ? missions->ReplaceMissionForFish(fishId) : nullptr;
    // No mission manager and no replacement both end up here. The home still has to be told that
    // the swap is over.
    if (!mission) {
        home->OnCompleteMissionSwap();
        home->UpdateMission(fishId, true);
        Tween::DelayedCall(panel, 1.5f, std::move(hide));
        return {};
    }
    return Game::Instance()->StartSequence(Play(panel, std::move(icon), std::move(home), mission, std::move(hide)));
}

Sequence Play(Ref<SceneObject> panel, Ref<Image> icon, Ref<UIHome> home, std::shared_ptr<MissionInstance> mission,
              Action<> hide) {
    const LifeId life = panel->Life();
    const std::vector<MissionDefinition::MissionClass>& classes = Game::Missions()->GetMissionClassList();
    const size_t count = classes.size();
    for (size_t i = 0; i < count; ++i) {
        ShowIcon(*icon, classes[i].m_icon);
        Sound::Play("currencyTally");
        // With 5 classes the waits are 0.08, 0.1225, 0.165, 0.2075 and 0.25 s. A single class
        // would divide by zero without the max, and waits 0.08 s.
        const float step = static_cast<float>(i) / static_cast<float>(std::max<size_t>(count - 1, 1));
        co_await Seconds(0.08f + std::clamp(step, 0.0f, 1.0f) * (0.25f - 0.08f));
        if (!life.IsAlive()) co_return;
    }
    Sound::Play("minigameStackPerfect", 0.7f);
    ShowIcon(*icon, mission->Definition().Icon());
    if (const Ref<EntityParticle> sparkle = Game::Particles()->Spawn("pearlChoose", icon->Owner()->Position(),
                                                                     glm::identity<Quat>(), Vec3(0.5f))) {
        sparkle->Owner()->SetParent(icon->Owner(), true);
        for (const Ref<ParticleSystem>& system : sparkle->ParticlesToRecolor()) {
            if (system) system->Emitter().startColor = mission->Definition().GetColor();
        }
    }
    co_await Seconds(0.4f);
    if (!life.IsAlive()) co_return;
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    if (const Ref<GameStateHome> state = Game::State()->StateHome()) {
        if (const Ref<Fish> fish = state->GetSelectedFish()) fish->SetMissionBadge(mission.get(), true);
    }
    // The badge is set before the swap ends, and the mission display follows 0.4 s later.
    home->OnCompleteMissionSwap();
    co_await Seconds(0.4f);
    if (!life.IsAlive()) co_return;
    home->UpdateMission(fishId, true);
    Tween::DelayedCall(panel, 1.5f, std::move(hide));
}

}  // namespace MissionSwapRoll
