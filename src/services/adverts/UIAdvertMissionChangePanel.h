#pragma once

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "services/adverts/AdOfferTimingConfig.h"

class Image;
class RectTransform;
class Sprite;
class UIButton;
class UIHome;

/// Slides in while the player picks a fish, offering to swap its mission for another after a rewarded advert. Left
/// alone for five seconds it slides away; a finished advert rolls through the mission kinds and lands on the new one,
/// and anything else shows the failure message.
class UIAdvertMissionChangePanel : public Component {
public:
    static constexpr int SECONDS_TO_SHOW_OFFER = 5;
    static constexpr const char* PLACEMENT = "mission_change";

    void Describe(Fields& fields) override;
    void ShowPanel(const std::string& selectedFish, std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot);
    void OnStartLoading();
    void HideAdPanel();
    void OnButtonPressed();
    void SetStartingMissionIcon(const std::string& fishId);
    void SetStartingMissionIcon(Ref<Sprite> sprite);
    /// Rolls through the mission kinds, slowing down, and lands on the new mission.
    bool HasPressedButton() const { return m_hasPressedButton; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSecond();
    void OnAdvertComplete(bool success);
    void ShowSucessState();
    void ShowFailState();
    Tween SlideTo(Vec3 position);

    Ref<SceneObject> m_adIcon;
    Ref<SceneObject> m_loadingIcon;
    Ref<SceneObject> m_tickIcon;
    Ref<SceneObject> m_errorText;
    Ref<RectTransform> m_rect;
    Ref<Image> m_missionIcon;
    Ref<UIButton> m_button;
    Ref<UIHome> m_home;
    bool m_hasPressedButton = false;
    bool m_listening = false;
    DateTime m_offerShowTime;
    SequenceHandle m_iconSequence;
    Vec3 m_origAdReplaceMissionPanelPosition{0, -50, 0};
    Vec3 m_targetAdReplaceMissionPanelPosition{0, -180, 0};
    std::shared_ptr<AdOfferTimingConfig::TimingSlot> m_currentTimingSlot;
};
