#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "platform/adverts/AdNetwork.h"

class Label;

/// What the desktop advert network puts on screen: one of our own house adverts, which says plainly that it stands in
/// for an advert, counts down the seconds it plays, and has a close button that ends it early (without the reward).
/// The banner is a strip of the same kind, in `advertBanner`.
class AdvertPlaceholder : public Component {
public:
    static constexpr const char* FULL_SCREEN_TEMPLATE = "advertPlaceholder";
    static constexpr const char* BANNER_TEMPLATE = "advertBanner";

    void Describe(Fields& fields) override;
    void Update() override;

    /// Presenter hooks of the advert network.
    static void ShowFor(const AdNetwork::Advert& advert);
    static void HideAll();
    static void ShowBanner(const AdNetwork::BannerView& banner, bool visible);

    void OnClose();
    float SecondsLeft() const { return m_secondsLeft; }

private:
    void Setup(const std::string& kindTerm, float seconds);

    Ref<Label> m_kind;       ///< What kind of advert this stands for.
    Ref<Label> m_countdown;  ///< Seconds left.
    float m_secondsLeft = 0;
};
