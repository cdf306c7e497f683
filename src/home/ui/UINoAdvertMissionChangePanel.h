#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Image;
class RectTransform;
class Sprite;
class UIButtonBase;
class UIHome;

/// Slides in while the player picks a fish, to swap its mission for another without watching an advert (shown to
/// players who have adverts off). Pressed, it rolls through the mission kinds like a slot machine and lands on the
/// new one; left alone for five seconds, it slides away.
class UINoAdvertMissionChangePanel : public Component {
public:
    static constexpr int SECONDS_TO_SHOW_OFFER = 5;
    static constexpr Vec3 RESTING_POSITION{0, -50, 0};
    static constexpr Vec3 SHOWN_POSITION{0, -180, 0};

    void Describe(Fields& fields) override;
    void ShowPanel(const std::string& fishId);
    void OnButtonPressed();
    void OnStartLoading();
    void HideAdPanel();
    void SetStartingMissionIcon(const std::string& fishId);
    void SetStartingMissionIcon(Ref<Sprite> sprite);
    void ShowFailState();
    void ShowTick();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSecond();
    void ShowSuccess();
    void CancelOwnTweens();
    Tween SlideTo(Vec3 position);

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
};
