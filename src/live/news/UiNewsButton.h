#pragma once

#include "engine/scene/Component.h"
#include "live/central/ZarnowCentralClient.h"

class Image;
class RectTransform;
class Sprite;

/// The home screen's news button. It hides without news, bobs while there is news unread, and opens the news dialog;
/// news marked to open by itself opens as soon as its banner is ready. The home screen shows and hides it.
class UiNewsButton : public Component {
public:
    static constexpr float ATTRACT_HEIGHT = 20;  ///< Canvas units.
    static constexpr float ATTRACT_REST = 3;     ///< Scaled seconds between bobs.

    void Describe(Fields& fields) override;
    void OnCreated() override;

    void OnShow();
    void OnHide();
    void OnTapped();

private:
    void UpdateState();
    void SetAttract(bool attract);
    void OpenNews();
    Sequence CoAttract();

    Ref<Sprite> m_iconOpen;
    Ref<Sprite> m_iconUnopened;
    Ref<Image> m_icon;
    Vec2 m_iconBasePos{0};
    ZarnowCentralClient::NewsState m_state = ZarnowCentralClient::NewsState::NONE;
    bool m_listening = false;
};
