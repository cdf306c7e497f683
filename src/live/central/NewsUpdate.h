#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/central/ZarnowCentralClient.h"

/// One piece of news from the central server: a message in several languages, with an optional banner and link.
class ZarnowCentralClient::NewsUpdate : public Tracked {
public:
    /// Bit indices of `options`.
    enum class NewsOptionType { DONT_ATTRACT = 0, SHOW_IMMEDIATELY = 1, SHOW_IF_NOT_LOCALISED = 2 };

    /// Each language takes six entries of `strArray`, in this order.
    struct NewsArrayIndicies {
        static constexpr int LANG_CODE = 0;
        static constexpr int TITLE = 1;
        static constexpr int BODY = 2;
        static constexpr int LINK_BUTTON = 3;
        static constexpr int LINK_URL = 4;
        static constexpr int LINK_URL_2 = 5;
        static constexpr int COUNT = 6;
    };

    /// One language's texts.
    struct LocalNews {
        std::string lang, body, url, title, button, url2;
    };

    void Describe(Fields& fields);

    /// Texts there are, in whole languages, and none without a body.
    bool Validate() const;
    /// Unless told to show anyway, news that has no text in the player's language is not shown.
    bool ShouldIgnore(const std::string& languageCode) const;
    /// The texts of that language, else the first language's.
    LocalNews GetLocalNews(const std::string& languageCode) const;
    LocalNews GetLocalNews(int index) const;
    std::string GetLocalNewsLanguageCode(int index) const;
    int NumLocalNews() const { return int(strArray.size()) / NewsArrayIndicies::COUNT; }
    bool IsFresh(int64_t ack) const { return ack < seq; }

    bool OptionDontAttract() const { return HasOption(NewsOptionType::DONT_ATTRACT); }
    bool OptionShowImmediately() const { return HasOption(NewsOptionType::SHOW_IMMEDIATELY); }
    bool OptionShowEvenIfNotLocalised() const { return HasOption(NewsOptionType::SHOW_IF_NOT_LOCALISED); }
    bool ShouldShowImmediately() const { return OptionShowImmediately(); }

    /// True without a banner.
    bool IsImageReady() const { return imageUrl.empty() || m_texture != nullptr; }
    /// Loads the banner from the cache or the server; `onComplete` follows, when given.
    void PrepareNewsImage(Action<> onComplete = {});
    const std::shared_ptr<Texture>& GetNewsTexture() const { return m_texture; }
    void SetNewsTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }

    int64_t seq = 0;
    std::string imageUrl;
    std::string sticker;     ///< Carried; the news screens do not show it.
    int64_t expiryDate = 0;  ///< Carried; not acted on.
    int options = 0;
    int verMin = 0;  ///< 0: no lower limit.
    int verMax = 0;  ///< 0: no upper limit.
    std::vector<std::string> strArray;

private:
    bool HasOption(NewsOptionType option) const { return (options >> int(option) & 1) != 0; }

    std::shared_ptr<Texture> m_texture;
};

/// The news of this run, oldest first. Only the player's acknowledgement is saved.
class ZarnowCentralClient::NewsUpdates {
public:
    /// Replaces the update of the same number, or adds it and starts loading its banner.
    void SetNewsRecieved(std::shared_ptr<NewsUpdate> update);
    /// The first that may be shown and is newer than `ack`, else the newest that may be shown.
    std::shared_ptr<NewsUpdate> GetNews(int64_t ack) const;
    NewsState GetNewsState(int64_t ack) const;
    bool HasNews() const { return !news.empty(); }
    bool HasFreshNews(int64_t ack) const { return !news.empty() && news.back()->IsFresh(ack); }
    /// Whether the player's language and the game's version allow it.
    bool CheckIfNewsUpdateShouldShow(const NewsUpdate& update) const;

    std::vector<std::shared_ptr<NewsUpdate>> news;
    Delegate<bool()> m_canShowNewsCheckDelegate;  ///< Empty: news may always be shown.
};
