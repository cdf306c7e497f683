#pragma once

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"

class Image;
struct MissionInstance;
class RectTransform;
class Sprite;
class UIButtonBase;
class UIHome;

/// What the two offers to swap the selected fish's mission share, with an advert and without: the icons, the slide in
/// and out, the failure message, and the swap itself, which rolls through the mission kinds like a slot machine and
/// lands on the new mission.
class MissionChangePanel : public Component {
public:
    void Describe(Fields& fields) override;

    void SetStartingMissionIcon(const std::string& fishId);
    void SetStartingMissionIcon(Ref<Sprite> sprite);
    /// Slides back down out of sight, and is then inactive.
    void HideAdPanel();
    void ShowFailState();
    /// Rolls through the mission kinds, slowing down, and lands on the new mission.
    Sequence ShowRandomMissionSequence(std::shared_ptr<MissionInstance> mission);
    bool HasPressedButton() const { return m_hasPressedButton; }

protected:
    /// Only this panel's tweens: the other panels of the home go on moving.
    void CancelOwnTweens();
    /// Shows the fish's mission and slides up into view.
    void SlideIn(const std::string& fishId);
    Tween SlideTo(Vec3 position);
    void PopTick();
    /// Replaces the selected fish's mission and rolls to the new one; with none to be had, the swap simply ends.
    void SwapMission();

    Ref<SceneObject> m_adIcon;
    Ref<SceneObject> m_loadingIcon;
    Ref<SceneObject> m_tickIcon;
    Ref<SceneObject> m_errorText;
    Ref<RectTransform> m_rect;
    Ref<Image> m_missionIcon;
    Ref<UIButtonBase> m_button;
    Ref<UIHome> m_home;
    bool m_hasPressedButton = false;
    bool m_listening = false;
    DateTime m_offerShowTime;
    SequenceHandle m_iconSequence;
    Vec3 m_origAdReplaceMissionPanelPosition{0, -50, 0};
    Vec3 m_targetAdReplaceMissionPanelPosition{0, -180, 0};
};
