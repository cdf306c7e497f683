#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UiScreenLegacy.h"

class Image;
class Label;
struct MissionInstance;
class RectTransform;
class Sprite;

/// The mission card: the current fish's mission, shown at the start of a run (and then shrunk into the HUD's badge),
/// on the results on the way home (its progress filling, a tick, the reward flying to its counter) and on the pause
/// screen. It only shows; the mission manager decides and pays.
class UIMission : public UiScreenLegacy {
public:
    enum class MissionUILocation { GAME_START, RESULTS, PAUSE };

    static constexpr Vec2 RESULT_POS{0, 360};
    static constexpr Vec2 IN_GAME_POS{0, 420};
    /// At a run's start the card is drawn smaller than on the results, so that it leaves the water ahead of the fish in
    /// sight while the first hazards come down; its words stay at the smallest size the interface reads at.
    static constexpr float IN_GAME_SCALE = 0.7f;

    void Describe(Fields& fields) override;
    void Init() override;

    /// A null mission hides the card. `startPos` is a world point the card flies in from.
    Sequence ShowMissionInfo(std::shared_ptr<MissionInstance> mission, MissionUILocation location,
                             std::optional<Vec2> startPos = {});
    void HideMission(bool toIcon);

    void SetupInfo(const MissionInstance& mission, MissionUILocation location);
    void AnimateIn(MissionUILocation location);
    Sequence SequenceProgressBar(std::shared_ptr<MissionInstance> mission);
    Sequence CollectReward();
    void SetProgressColor(float amount);

    Ref<Label> ObjectiveText() const { return m_objectiveText; }
    Ref<Image> ProgressSaved() const { return m_progressSaved; }
    Ref<SceneObject> Tick() const { return m_tick; }
    Ref<SceneObject> TapPrompt() const { return m_tapToContinue; }

private:
    Sequence ResultsFlow(std::shared_ptr<MissionInstance> mission);
    Sequence IconCycle();
    Sequence TapToContinue();
    void ShowCounter(int value);

    Ref<RectTransform> m_backing;
    Ref<Label> m_objectiveText;
    Ref<Image> m_fishPortrait;
    std::vector<Ref<Image>> m_rewards;
    Ref<Image> m_progressSaved;
    Ref<Image> m_progressSession;
    Ref<Label> m_progressCounter;
    Ref<SceneObject> m_tapToContinue;
    Ref<SceneObject> m_tick;
    Ref<SceneObject> m_rewardHolder;
    Ref<Image> m_missionIcon;
    Ref<Sprite> m_softIcon, m_premiumIcon, m_mysteryIcon;
    Vec3 m_rewardsOriginalPos{0};
    SoundHandle m_marimbaLoop;
};
