/*
 * Turns a news update, handed over in the dialog's setup, into the dialog's texts, link button and
 * banner. `SetUpDialog` writes the localised texts into the shared setup before the base class
 * runs, so that the base works from them, and starts the banner sequence last. That sequence shows
 * a texture the news already holds, or asks the central client for the image and fades it in.
 * Closing the dialog acknowledges the news and stops the sequence.
 */
#include "live/news/UiDialogNews.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "live/central/NewsUpdate.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UiDialogNews);

namespace {

constexpr const char* TITLE_DEFAULT = "Orvex/NEWS_TITLE_DEFAULT";
constexpr const char* BUTTON_DEFAULT = "Orvex/NEWS_BUTTON_DEFAULT";
constexpr const char* NEWS_BUCKET = "news";

}  // namespace

void UiDialogNews::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields.Required("m_banner", m_banner);
    fields.Required("m_linkButton", m_linkButton);
    fields("m_linkText", m_linkText);
    fields("m_backing", m_backing);
    fields("m_bannerHeight", m_bannerHeight);
}

void UiDialogNews::SetUpDialog() {
    const Setup* setup = SetupAs<Setup>();
    // With no news in the setup this is a plain basic dialog: banner, link button and backing stay
    // as they are.
    if (!setup || !setup->news) return UIDialogBasic::SetUpDialog();
    const ZarnowCentralClient::NewsUpdate::LocalNews local = setup->news->GetLocalNews(StringTable::GetLanguageCode());

    // The server's texts are shown as they come; only the defaults are terms.
    m_setup->DontLocalise(LocaliseFlags::TITLE | LocaliseFlags::MESSAGE);
    m_setup->body = local.body;
    // Localising the title has just been switched off for the base, so the default term must be
    // resolved here; otherwise its key would appear as the title.
    m_setup->title = local.title.empty() ? StringTable::Localise(TITLE_DEFAULT) : local.title;

    const bool hasBanner = !setup->news->imageUrl.empty();
    if (!hasBanner) {
        m_banner->Owner()->SetActive(false);
        // Takes the banner's share off the backing's height and leaves its width: with the default
        // 240, a backing 900 high becomes 660.
        if (m_backing) m_backing->SetSizeDelta(m_backing->SizeDelta() - Vec2(0, m_bannerHeight));
    }

    // Kept in members because `OpenLink` runs on a later tap, when `local` is gone.
    m_url = local.url;
    m_url2 = local.url2;
    m_linkButton->Owner()->SetActive(!m_url.empty());
    if (!m_url.empty()) {
        m_linkButton->OnClick().Listeners() += {this, &UiDialogNews::OpenLink};
        if (m_linkText)
            m_linkText->SetText(local.button.empty() ? StringTable::Localise(BUTTON_DEFAULT) : local.button);
    }
    UIDialogBasic::SetUpDialog();
    // The sequence runs on the dialog, which the base has just shown.
    if (hasBanner) m_bannerSequence = StartSequence(CoShowBanner(setup->news));
}

void UiDialogNews::OpenLink() { NativeUtils::OpenUrl(m_url, m_url2); }

void UiDialogNews::OnClosed() {
    UIDialogBasic::OnClosed();
    // Tested again because the dialog may have been opened without news, and then there is nothing
    // to acknowledge.
    if (const Setup* setup = SetupAs<Setup>(); setup && setup->news)
        GameOrvex::ZarnowCentral().AcknowledgeNews(*setup->news);
    // A sequence still waiting for its image, or halfway through the fade, must not go on changing
    // the banner of a closed dialog.
    m_bannerSequence.Stop();
}

// Reads the colour back first, so that only the opacity changes and the banner keeps its tint.
void UiDialogNews::SetBannerAlpha(float alpha) {
    Color color = m_banner->GetColor();
    color.a = alpha;
    m_banner->SetColor(color);
}

// The news is taken by value: the coroutine keeps its own shared pointer, so the object outlives
// each wait. The banner starts transparent and stays so until there is a texture to show.
Sequence UiDialogNews::CoShowBanner(std::shared_ptr<ZarnowCentralClient::NewsUpdate> news) {
    SetBannerAlpha(0);
    if (news->GetNewsTexture()) {
        m_banner->SetTexture(news->GetNewsTexture().get());
        SetBannerAlpha(1);
        co_return;
    }
    const double asked = Time::PreciseUnscaledNow();
    // Shared with the callback, which may come after this sequence has been stopped.
    struct Arrival {
        // A separate flag, because a fetch can end with a null texture; waiting for the texture
        // alone would then never finish.
        bool arrived = false;
        std::shared_ptr<Texture> texture;
    };
    const auto arrival = std::make_shared<Arrival>();
    const auto onFetched = [arrival](std::shared_ptr<Texture> fetched) {
        arrival->texture = std::move(fetched);
        arrival->arrived = true;
    };
    GameOrvex::ZarnowCentral().GetRemoteImage(ZarnowCentralClient::GetNewsImageFileId(news->imageUrl), NEWS_BUCKET,
                                              {this, onFetched});
    co_await Until([arrival] { return arrival->arrived; });
    const std::shared_ptr<Texture> texture = arrival->texture;
    // Without an image the banner stays fully transparent, and the backing keeps the room reserved
    // for it.
    if (!texture) co_return;
    // Stored on the news itself, so the next dialog for the same object takes the short path above
    // and asks for nothing.
    news->SetNewsTexture(texture);
    m_banner->SetTexture(texture.get());
    // An image that arrives after 0.05 s is shown at once; one that takes 0.3 s goes on to the
    // fade.
    if (Time::PreciseUnscaledNow() - asked <= CACHE_HIT_SECONDS) {
        Logging::LogIfDebug("UiDialogNews: Got Banner Image from cache (probably), no need to show fade");
        SetBannerAlpha(1);
        co_return;
    }
    // At 1.5 per second the fade lasts about 0.67 s: at 60 frames a second each step adds 0.025,
    // which makes some 40 frames.
    for (float t = 0; t < 1; t += Time::UnscaledDelta() * FADE_SPEED) {
        SetBannerAlpha(t);
        co_await NextFrame();
    }
    // The loop ends without drawing a value of 1, so full opacity is set here.
    SetBannerAlpha(1);
}
