#pragma once

#include <memory>

#include "live/central/ZarnowCentralClient.h"
#include "ui/dialogs/UIDialogBasic.h"

class CanvasGroup;
class RawImage;
class RectTransform;
class UIButton;

/// One piece of news from the central server: its banner, title and text in the player's language, and a link when it
/// has one. Closing it marks the news read.
class UiDialogNews : public UIDialogBasic {
public:
    static constexpr const char* RESOURCE_ID = "dialogNews";
    /// A banner that arrives this soon after it was asked for came from the cache, and needs no fade.
    static constexpr float CACHE_HIT_SECONDS = 0.08f;
    static constexpr float FADE_SPEED = 1.5f;  ///< Of the banner's opacity, per unscaled second.

    struct Setup : UIDialogSetup {
        std::shared_ptr<ZarnowCentralClient::NewsUpdate> news;
    };

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

protected:
    void OnClosed() override;

private:
    void OpenLink();
    Sequence CoShowBanner(std::shared_ptr<ZarnowCentralClient::NewsUpdate> news);
    void SetBannerAlpha(float alpha);

    Ref<RawImage> m_banner;
    Ref<UIButton> m_linkButton;
    Ref<Label> m_linkText;
    Ref<RectTransform> m_backing;
    float m_bannerHeight = 240;  ///< What the backing loses when there is no banner, in canvas units.
    std::string m_url, m_url2;
    SequenceHandle m_bannerSequence;
};
